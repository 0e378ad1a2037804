// localserver: the game's servers stood in on this machine, for scripts/run and the tests.
#include "localserver/dealer/Dealer.h"
#include "localserver/http/LocalServers.h"
#include "localserver/world/SignInFile.h"
#include "localserver/world/World.h"
#include "platform/billing/PurchaseSignature.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#ifndef LOCALSERVER_WORLD
// A build may define its own path; this one is relative, so it depends on the working directory.
// The --world option goes before both.
#define LOCALSERVER_WORLD "localserver/world.json"
#endif

namespace {

// A signal handler may write this type without a data race with the code it interrupts; main's
// watch reads it.
volatile std::sig_atomic_t g_stop = 0;

// Only the flag is set here, because little else is allowed in a signal handler; quitting the loop
// is left to the watch in main.
void onSignal(int) { g_stop = 1; }

const char* const kUsage = R"(usage: localserver [options]
  --state DIR            folder of the certificate, keys and files written (default: .)
  --world FILE           the world to seed from (default: the source tree's localserver/world.json)
  --cert FILE --key FILE the HTTPS certificate and key (default: DIR/server.pem, DIR/server-key.pem)
  --ca FILE              the CA that signed the certificate, named in the client's settings
  --store-key FILE       the store's public key, PEM (default: DIR/store-public.pem)
  --ports-file FILE      where to write the addresses and ports (default: DIR/localserver.json)
  --management-port N --table-port N --table-http-port N --graph-port N
  --content-port N --support-port N      fixed ports (default: free ones)
  --login-as FACEBOOK_ID the player the Graph device login approves
  --device-login-delay MS how long a device login waits before it is approved
  --broker-file FILE     the broker's host, port, vhost and the dealer's own account (user and
                         password) as KEY=VALUE lines;
                         PELORAX_BROKER_HOST, _PORT, _VHOST, _USER, _PASS in the environment
                         take precedence
  --no-dealer            serve HTTP only
  --roulette-closed      refuse every roulette enter and spin (as the world's rule
                         "rouletteClosed" does)
Writes DIR/localserver.json (addresses, ports, the client's settings) and
DIR/client-settings.json (a settings file for pelorax --config), and keeps the Graph
sign-ins it issues in DIR/sign-ins.json (digests only) for the next start.
)";

// The host and port defaults hold unless the file or the environment names others. given tells
// whether there is an account for the dealer, not whether a file was named.
struct BrokerOptions {
    std::string host = "127.0.0.1";
    int port = 5672;
    std::string vhost, user, password;
    bool given = false;
};

// Reads in binary, so the bytes come back unchanged. An unreadable file throws, which main turns
// into a message and exit code 1.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Base64 DER of the public key in a PEM file: the form the client's PUBLIC_KEY takes.
std::string publicKeyBase64(const std::string& pemFile)
{
    auto pem = readFile(pemFile);
    // The BIO reads straight from pem without copying it, so pem must outlive it; as the earlier
    // local, it is destroyed later.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!key)
        throw std::runtime_error(pemFile + " holds no public key");
    // A null pointer makes i2d_PUBKEY allocate the buffer itself. The bytes are copied into a
    // string before that buffer is given back with OPENSSL_free.
    unsigned char* der = nullptr;
    int length = i2d_PUBKEY(key.get(), &der);
    if (length <= 0)
        throw std::runtime_error(pemFile + " holds no usable public key");
    std::string bytes(reinterpret_cast<char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);
    return platform::PurchaseSignature::base64Encode(bytes);
}

// Collects the values under their short names, first from the file and then from the environment,
// so that the later source wins. In the file the key is plain HOST; in the environment it is
// PELORAX_BROKER_HOST.
BrokerOptions brokerOptions(const std::string& file)
{
    BrokerOptions broker;
    std::map<std::string, std::string> values;
    if (!file.empty()) {
        std::istringstream lines(readFile(file));
        std::string line;
        while (std::getline(lines, line)) {
            // The line is split at its first equals sign, so "PASS=a=b" gives the password "a=b".
            // Nothing is trimmed: spaces around the sign become part of the key or the value.
            auto eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos)
                continue;
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    // A variable that is set but empty counts as not set and leaves the file's value in place.
    for (auto key : { "HOST", "PORT", "VHOST", "USER", "PASS" })
        if (auto* env = std::getenv((std::string("PELORAX_BROKER_") + key).c_str()); env && *env)
            values[key] = env;
    if (values.count("HOST"))
        broker.host = values["HOST"];
    if (values.count("PORT")) {
        // atoi gives 0 for text that does not start with a number, and the range check then
        // refuses it.
        broker.port = std::atoi(values["PORT"].c_str());
        if (broker.port <= 0 || broker.port > 65535)
            throw std::runtime_error("the broker port is not a port number");
    }
    // A key that was never given yields an empty string here, as the map adds an empty entry for
    // it.
    broker.vhost = values["VHOST"];
    broker.user = values["USER"];
    broker.password = values["PASS"];
    broker.given = !broker.user.empty();
    return broker;
}

// Writes to a neighbour in the same folder and renames it over the target, so a reader finds
// either the old text or the new. The inner block closes the stream before the rename.
void writeFile(const std::string& path, const std::string& text)
{
    auto temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            throw std::runtime_error("cannot write " + path);
    }
    std::filesystem::rename(temp, path);
}

// The store's products for the client's billing stand-in, from the world's chip packages.
nlohmann::json billingCatalogue(localserver::World& world)
{
    // The "id" is the same package code that the table host's store list carries as "code", which
    // lets the two lists be matched.
    return world.with([](localserver::WorldState& s) {
        nlohmann::json products = nlohmann::json::array();
        for (auto& p : s.chipPackages)
            products.push_back({ { "id", p["code"] }, { "title", p["title"] }, { "price", p["price"] }, { "currency", p["currency"] } });
        return nlohmann::json { { "products", products } };
    });
}

}

// Sets up in an order that matters: the seed makes the world, the options adjust it, the earlier
// sign-ins join it, and only then do the servers start using it. The settings files come after the
// servers, since they carry the servers' ports. The event loop then runs until a signal asks it to
// quit. Exit codes are 0 for a normal end, 1 for an exception and 2 for a bad command line.
int main(int argc, char** argv)
{
    // Each log line goes out as it is written, also into a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::map<std::string, std::string> args;
    bool noDealer = false, rouletteClosed = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--no-dealer") {
            noDealer = true;
            continue;
        }
        if (a == "--roulette-closed") {
            rouletteClosed = true;
            continue;
        }
        // The options without a value were handled above, so anything left must start with two
        // dashes and have a word after it.
        if (a.rfind("--", 0) != 0 || i + 1 >= argc) {
            std::cerr << "localserver: unknown or incomplete option " << a << "\n" << kUsage;
            return 2;
        }
        // Stored without the dashes: "--table-port 8443" becomes args["table-port"] = "8443". A
        // repeated option keeps its last value.
        args[a.substr(2)] = argv[++i];
    }
    auto arg = [&](const std::string& name, const std::string& fallback = {}) {
        auto it = args.find(name);
        return it == args.end() ? fallback : it->second;
    };
    try {
        std::filesystem::path state = arg("state", ".");
        std::filesystem::create_directories(state);
        auto seed = localserver::World::readSeed(arg("world", LOCALSERVER_WORLD));
        localserver::World world(seed);
        // Options go over the seed's rules, but one that was not given leaves the seed's value
        // alone.
        world.with([&](localserver::WorldState& s) {
            if (auto who = arg("login-as"); !who.empty())
                s.rules.loginAs = who;
            // A negative delay becomes 0, so the login is not held back.
            if (auto delay = arg("device-login-delay"); !delay.empty())
                s.rules.deviceLoginDelayMillis = std::max(0, std::atoi(delay.c_str()));
            // The option can only close the roulette; without it, a world whose own rule closes it
            // stays closed.
            if (rouletteClosed)
                s.rules.rouletteClosed = true;
        });
        // The Graph sign-ins of earlier runs, so that a client's saved sign-in still holds;
        // each new one is written as it is issued.
        localserver::SignInFile signIns((state / "sign-ins.json").string());
        // The load comes before the hook is set and before the servers exist. A save replaces the
        // whole file with what the state holds, so saving first would lose the sign-ins of earlier
        // runs.
        world.with([&](localserver::WorldState& s) {
            if (auto kept = signIns.load(s))
                std::cout << "localserver: " << kept << " sign-ins kept from earlier runs" << std::endl;
            // The hook holds references to signIns and to the state, so both must live as long as
            // it may be called. The servers are declared later and are therefore destroyed before
            // them.
            s.onFacebookTokensChanged = [&signIns, &s] { signIns.save(s); };
        });

        localserver::LocalServers::Options options;
        options.certFile = arg("cert", (state / "server.pem").string());
        options.keyFile = arg("key", (state / "server-key.pem").string());
        auto storeKey = arg("store-key", (state / "store-public.pem").string());
        // A missing key file only brings a warning and the start goes on; a file that exists but
        // holds no public key throws and ends the run.
        if (std::filesystem::exists(storeKey))
            options.storePublicKey = publicKeyBase64(storeKey);
        else
            std::cerr << "localserver: no store key at " << storeKey << "; every purchase will be refused\n";
        options.supportRecordFile = (state / "support.jsonl").string();
        options.logRequests = true;
        // An option that was not given reads as 0, which asks for a free port. A value such as
        // 70000 is refused by name.
        auto port = [&](const char* name) {
            auto value = std::atoi(arg(name, "0").c_str());
            if (value < 0 || value > 65535)
                throw std::runtime_error(std::string("--") + name + " is not a port number");
            return value;
        };
        options.managementPort = port("management-port");
        options.tablePort = port("table-port");
        options.tablePlainPort = port("table-http-port");
        options.graphPort = port("graph-port");
        options.contentPort = port("content-port");
        options.supportPort = port("support-port");
        // Read before the servers are made, so that an unreadable file or a wrong port ends the
        // run early.
        auto broker = brokerOptions(arg("broker-file"));

        localserver::LocalServers servers(world, options);
        world.with([&](localserver::WorldState& s) {
            if (s.rules.chipBannerURL.empty())
                s.rules.chipBannerURL = servers.imageRoot() + "banner.png";
        });

        auto catalogue = (state / "billing-catalogue.json").string();
        writeFile(catalogue, billingCatalogue(world).dump(2) + "\n");
        auto description = servers.describe();
        // A reference into description, so that what is set below appears both in
        // client-settings.json and inside the ports file.
        auto& settings = description["settings"];
        // Made absolute because the client may be started from another folder than this program.
        settings["billingCatalogue"] = std::filesystem::absolute(catalogue).string();
        settings["facebookClientToken"] = "localstandin";
        if (auto ca = arg("ca"); !ca.empty())
            settings["caFile"] = std::filesystem::absolute(ca).string();
        // The client gets the broker's port and vhost, but the dealer's user and password go into
        // neither file. The port is a text in the settings and a number under "broker".
        if (broker.given) {
            settings["tablePort"] = std::to_string(broker.port);
            settings["TABLE_VHOST_OVERRIDE"] = broker.vhost;
            description["broker"] = { { "host", broker.host }, { "port", broker.port }, { "vhost", broker.vhost } };
        }
        writeFile((state / "client-settings.json").string(), settings.dump(2) + "\n");
        auto portsFile = arg("ports-file", (state / "localserver.json").string());
        writeFile(portsFile, description.dump(2) + "\n");

        std::cout << "localserver: management " << servers.managementUrl() << ", table host 127.0.0.1 (HTTPS "
                  << servers.tableHttpsPort() << ", HTTP " << servers.tableHttpPort() << "), Graph " << servers.graphUrl()
                  << ", content " << servers.contentUrl() << ", support " << servers.supportUrl() << "\n"
                  << "localserver: addresses written to " << portsFile << std::endl;

        // The dealer's notes (who sits where) go to the log with the requests.
        platform::Log::setThreshold(platform::LogLevel::Info);
        platform::SystemClock clock;
        // The loop is given the clock, so the clock is declared first and destroyed last.
        platform::Loop loop(clock);
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        // Writing to a connection that the other side has closed then returns an error instead of
        // ending the process.
        std::signal(SIGPIPE, SIG_IGN);
        // watch captures itself by reference so that it can schedule its own next run; it has to
        // be declared before the lambda is assigned.
        std::function<void()> watch;
        platform::Delay check;
        // Turns the flag into a quit on the loop's own thread. It looks every 200 ms, so a stop
        // may take about that long to be noticed.
        watch = [&] {
            if (g_stop)
                loop.quit();
            else
                check = loop.callLater(200, watch);
        };
        check = loop.callLater(200, watch);

        std::unique_ptr<localserver::Dealer> dealer;
        // Without an account the HTTP servers still run, just as they do with --no-dealer.
        if (noDealer || !broker.given) {
            std::cout << "localserver: no broker account given; the tables are not dealt" << std::endl;
        } else {
            localserver::Dealer::Options dealerOptions;
            dealerOptions.host = broker.host;
            dealerOptions.port = broker.port;
            dealerOptions.vhost = broker.vhost;
            dealerOptions.user = broker.user;
            dealerOptions.password = broker.password;
            // The dealer works on the loop and the world by reference; declared after both, it is
            // destroyed before them.
            dealer = std::make_unique<localserver::Dealer>(loop, world, std::move(dealerOptions));
            // Both callbacks are set before start(), so that the first news of the link finds them
            // in place.
            dealer->onReady = [] { std::cout << "localserver: the dealer listens on the broker" << std::endl; };
            dealer->onClosed = [](const std::string& reason) {
                std::cerr << "localserver: the dealer's broker link ended (" << reason << "); connecting again" << std::endl;
            };
            dealer->start();
        }

        loop.run();
        std::cout << "localserver: stopping" << std::endl;
        // The dealer is stopped while the servers are still up, and it may not exist at all when
        // no account was given.
        if (dealer)
            dealer->stop();
        servers.stop();
    } catch (const std::exception& e) {
        std::cerr << "localserver: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
