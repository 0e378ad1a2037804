#pragma once
#include "core/channel/TableChannel.h"
#include "core/model/ChipAmount.h"
#include "platform/events/EventDispatcher.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Loop.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class FacebookUtils;
class ManagementUrl;
class RequestFailedEvent;
class Table;

// The server link: the client's only way to the game servers and its single event hub.
// Every management request (JSON over HTTPS to the management API host) and every
// request to the table host's HTTP endpoints goes out here, framed the one way the
// servers expect, and every reply becomes an event dispatched on this object. The table
// channel (the broker connection of a table visit) is its other half.
//
// Framing: every request is a POST; the real verb travels in X-HTTP-Method-Override,
// then come the call's extra headers, then X-Auth-Token. Nothing but the login is sent
// while logged out. A reply is judged by its JSON: `code` 401 logs the player out of
// Facebook, any other `code` is a failure, an array or an object without `code` a
// success. A reply that is not JSON, and an HTTP error status whose body is not the
// API's failure object, are failures as a transport error is: the handler runs with
// success false and no reply. Every request ends (the HTTP client keeps its bounds), and
// a failed one also fires RequestFailedEvent, which the screens that wait listen for.
class Server : public platform::EventDispatcher {
public:
    // (success, the parsed reply or null when there was none, the request's userData).
    using ReplyHandler = std::function<void(bool success, const nlohmann::json& reply, const nlohmann::json& userData)>;
    using Headers = platform::HttpHeaders;

    // What the link asks of parts built later than itself. Each is set by the part that
    // provides it; an unset one does nothing (or gives a neutral value).
    struct Hooks {
        // The local player's record: its id after a login, its chips after a roulette
        // spin, its country code for the country leaderboard.
        std::function<void(const std::string& id)> setLocalPlayerId;
        std::function<void(const ChipAmount& chips)> setLocalPlayerChips;
        std::function<int()> localPlayerCountry;
        // Puts the "buddy request sent" pop-up on the stage, made with {buddyId}.
        std::function<void(const nlohmann::json& data)> showBuddiesSent;
    };

    // Reads the hosts and the broker account from the settings (each override replaces
    // its default when not empty). Sends nothing. Requests go through `http`, or the
    // process-wide client.
    explicit Server(platform::HttpClient* http = nullptr);
    // Cancels every request in flight: no handler runs after this.
    ~Server() override;

    // ---- State and settings ----------------------------------------------------------
    const std::string& getAdminHost() const { return m_adminHost; }
    const std::string& getTableHost() const { return m_tableHost; }
    const std::string& getTableVhost() const { return m_tableVhost; }
    const std::string& getTableUser() const { return m_tableUser; }
    bool isLoggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    const std::string& getPlayerId() const { return m_playerId; }
    const std::string& getLoginToken() const { return m_loginToken; }
    std::int64_t getPlayersOnline() const { return m_numPlayersOnline; }
    std::shared_ptr<Table> getCurrentTable() const { return m_tableChannel.getCurrentTable(); }

    // The diagnostic switches: trace every management request and reply; log in through
    // the test login path.
    void setDebugManagementMessages(bool on) { m_debugManagementMessages = on; }
    void setDebugMode(bool on) { m_debugMode = on; }

    Hooks& hooks() { return m_hooks; }

    // Calls `failed` with each RequestFailedEvent whose request is one of `requests`: the
    // one way a screen hears that the reply it waits for will not come.
    [[nodiscard]] platform::Subscription onRequestFailed(std::vector<std::string_view> requests,
        std::function<void(RequestFailedEvent&)> failed);
    // The Facebook wrapper, whose logout answers a 401 reply (the gate alone is closed
    // while none is set).
    void setFacebook(FacebookUtils* facebook) { m_facebook = facebook; }
    FacebookUtils* getFacebook() const { return m_facebook; }

    // ---- Framing -------------------------------------------------------------------------
    // The authorised request: dropped while logged out; sent with X-Auth-Token.
    void doRequest(std::string verb, std::string url, ReplyHandler handler, std::string body = "{}",
        nlohmann::json userData = nullptr, Headers extraHeaders = {});
    // As doRequest, gate included, but without the auth token: it goes over plain HTTP.
    void doRequestNoAuth(std::string verb, std::string url, ReplyHandler handler, std::string body = "{}",
        nlohmann::json userData = nullptr, Headers extraHeaders = {});
    // Sent whatever the gate says, with the verb header alone and no body.
    void doLoginRequest(std::string verb, std::string url, ReplyHandler handler);

    // ---- Login -------------------------------------------------------------------------
    // extraQuery: the deep-link query kept by the document class, passed on re-encoded.
    void login(const std::string& fbUserId, const std::string& fbToken, const std::string& extraQuery = {});
    void logout();

    // ---- Player profile and items ---------------------------------------------------
    // onFailed runs when the request fails in transport or the reply is a failure.
    void updatePlayer(const std::string& id, std::function<void()> onFailed = {});
    void updateMiniPlayer(const std::string& id, std::function<void()> onFailed = {})
    {
        updatePlayer(id, std::move(onFailed));
    }
    void updateAchievements(const std::string& id);
    void updateStoreItems(const std::string& id);
    void purchaseStoreItem(const std::string& id, int itemId);
    void setPlayerImage(const std::string& id, const std::string& image);
    void unlockRoyalFlush(int n);
    void getOnlineState(const std::string& id);

    // ---- Buddies, friends, messages and notifications ---------------------------------
    void updateBuddies();
    void updateFriends();
    void setFriends(const std::vector<std::string>& ids);
    void sendBuddyRequest(const std::string& buddyId);
    void removeBuddy(const std::string& buddyId);
    void updateMessages();
    void updateNewMessages();
    void getNotification();
    void handleNotification(const std::string& nid);
    void acceptNotification(const std::string& nid, bool accept);
    void handleBuddyNotification(const std::string& nid, const std::string& action);

    // ---- Bonuses and the lottery --------------------------------------------------------
    void claimFanBonusChips(const std::string& query);
    void claimChips(const std::string& id);
    void updateLoyaltyTimer();
    void updateNextLotteryDraw();
    void checkMobileInstallReward(const std::string& fbUserId);

    // ---- Lobby, settings and catalogues -------------------------------------------------
    void updateOnlineUsers();
    void tickerData();
    void updateBuyChipsBanner();
    void updateIsSaleOn();
    void updateIsGiftSaleOn();
    void updateChipPackages();
    void updateItemStore();
    void updateGiftStore();
    void updateAchievementList();
    void updateGlobalLeaderboard();
    void updateFriendsLeaderboard();
    void updateCountryLeaderboard();

    // ---- Table lists and information ------------------------------------------------
    void getHoldEmTables(bool empty, bool full, const std::string& minBlind);
    void getVIPTables(bool empty, bool full, const std::string& minBlind);
    void getTablePlayers(const std::string& tableId);
    void updatePrivateTables();
    void getPrivateTableInfo(const std::string& tableId);
    void getPublicTableInfo(const std::string& tableId);

    // ---- Purchases ------------------------------------------------------------------------
    // How a purchase validation ended: the server took the receipt, the server refused
    // it, or no usable answer came (not sent while logged out, a transport error, a reply
    // that is not JSON, a 401). Only the first two fire their ChipPackageEvent.
    enum class Validation { Accepted, Declined, NoAnswer };
    using ValidationDone = std::function<void(Validation)>;
    void androidInAppPurchase(const std::string& receipt, const std::string& productId, const std::string& signature,
        double price, const std::string& currency, ValidationDone done = {});
    void appleInAppPurchase(const std::string& receipt, const std::string& transactionId, const std::string& packageName,
        double price, const std::string& currency);

    // ---- Table host ------------------------------------------------------------------------
    void getMobilePacks(const std::string& platform);
    void loadAvailableGames();
    bool isGameAvailable(std::string_view name) const;
    void enterRouletteGame();
    // onFailed runs when the spin gets no answer (a transport error or a reply that is not
    // JSON) or a failure other than 401; nothing fires then.
    void rouletteMakeSpin(const nlohmann::json& bet, std::function<void()> onFailed = {});

    // ---- Table finding and joining ---------------------------------------------------
    void findTable(const std::string& minBlind, int notches, bool vip);
    void createPublicTable(const std::string& blind, bool vip = false);
    // The blind goes as the exact chip amount in decimal digits.
    void createPrivateTable(const std::string& name, const std::string& password, const ChipAmount& blind);
    // onNoLongerExists runs after TABLE_NO_LONGER_EXISTS when the server refuses this
    // very request with 404, so that only the table that asked falls back.
    void joinTable(const std::string& tableId, std::function<void()> onNoLongerExists = {});
    void joinPrivateTable(const Table& table, const std::string& password = {});

    // ---- Table channel -------------------------------------------------------------------
    // The broker connection of a table visit and its messages (TableChannel). The table's
    // screens send through the link by the names they know it by; everything else of the
    // channel is reached through getTableChannel.
    TableChannel& getTableChannel() { return m_tableChannel; }
    void disconnect() { m_tableChannel.disconnect(); }
    void leaveTable() { m_tableChannel.leaveTable(); }
    void sendChatMessage(const std::string& message) { m_tableChannel.sendChatMessage(message); }
    void sendGiftMessage(std::int64_t giftId, const std::string& recipientPlayerId) { m_tableChannel.sendGiftMessage(giftId, recipientPlayerId); }
    void sendGiftAllMessage(std::int64_t giftId) { m_tableChannel.sendGiftAllMessage(giftId); }
    void sendShowHand(int seatNumber) { m_tableChannel.sendShowHand(seatNumber); }
    void sendAction(std::string_view action, const ChipAmount& bet = 0) { m_tableChannel.sendAction(action, bet); }
    void sitDown(int seatNumber, const ChipAmount& buyInAmount, const std::string& password = {})
    {
        m_tableChannel.sitDown(seatNumber, buyInAmount, password);
    }
    void standUp() { m_tableChannel.standUp(); }

private:
    enum class Auth { Token, NoToken, Login };

    // onNoAnswer, when set, runs in place of the handler when no usable answer comes: a
    // transport error, a reply that is not the API's JSON, or a 401 (after the logout).
    // `queued`: a request that can come many at once waits its turn in the HTTP client's
    // bounded queue of the host.
    void send(Auth auth, std::string verb, const ManagementUrl& url, ReplyHandler handler, std::string body = "{}",
        nlohmann::json userData = nullptr, Headers extraHeaders = {}, std::function<void()> onNoAnswer = {}, bool queued = false);
    // A request whose address took a value too long to be real: logged and answered as
    // one that failed in transport.
    void refuse(const std::string& verb, const ManagementUrl& url, ReplyHandler handler, nlohmann::json userData,
        std::function<void()> onNoAnswer);
    void onReply(std::uint64_t id, const std::string& shownUrl, const platform::HttpResponse& response,
        const ReplyHandler& handler, const nlohmann::json& userData, const std::function<void()>& onNoAnswer);
    void trace(const std::string& line) const;

    // Requests: the base of management paths, of the table host's HTTPS and HTTP
    // endpoints, and of a path under the player's own profile.
    ManagementUrl admin(std::string_view path) const;
    ManagementUrl tableHttps(std::string_view path) const;
    ManagementUrl tableHttp(std::string_view path) const;
    ManagementUrl ownProfile(std::string_view rest) const;

    // Reply shapes shared by many calls.
    ReplyHandler fireOnSuccess(std::string_view type, std::string key = {});
    ReplyHandler fireAlways(std::string_view type);
    void fire(std::string_view type, nlohmann::json data = nullptr);
    // Fires RequestFailedEvent for the request whose reply would have fired `request`.
    void failed(std::string_view request, const nlohmann::json& reply, nlohmann::json subject = nullptr);

    void onLoginReply(bool success, const nlohmann::json& reply);
    void onFindReply(bool success, const nlohmann::json& reply);
    void onPublicJoinReply(bool success, const nlohmann::json& reply, const std::function<void()>& onNoLongerExists);
    void onPrivateJoinReply(bool success, const nlohmann::json& reply);
    // Describes the table a successful finding or joining reply names and visits it.
    void openFoundTable(const nlohmann::json& reply, bool isPrivate, bool hasPassword, std::string_view roomType);
    // Fires the acknowledgement's answer, naming the notification it acknowledged.
    void notificationReply(bool success, const nlohmann::json& reply, const std::string& nid);
    void getTables(std::string_view path, std::string_view type, bool empty, bool full, const std::string& minBlind);
    void purchaseReply(bool success, const ValidationDone& done = {});

    platform::HttpClient& m_http;

    std::string m_adminHost;
    std::string m_tableHost;
    std::string m_tableHttpsPort;
    std::string m_tableHttpPort;
    std::string m_tableVhost;
    std::string m_tableUser;
    std::string m_tablePass;

    bool m_loggedIn { false };
    std::string m_loginToken;
    std::string m_playerId;
    std::int64_t m_numPlayersOnline { 0 };
    std::vector<std::string> m_games;

    bool m_debugManagementMessages { false };
    bool m_debugMode { false };
    Hooks m_hooks;
    FacebookUtils* m_facebook { nullptr };

    std::map<std::uint64_t, platform::HttpRequestHandle> m_requests;
    // The answers of refused requests, due on a later turn.
    std::map<std::uint64_t, platform::Delay> m_refused;
    std::uint64_t m_nextRequest { 1 };
    // Last, so that it goes first: its connection closes before the rest of the link.
    TableChannel m_tableChannel { *this };
};

}
