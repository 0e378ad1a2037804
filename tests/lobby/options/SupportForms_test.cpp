/*
 * Checks the two support forms, the ticket and the player report, from their field checks up to
 * the exact body that reaches the support host. The first tests call the static checks with tables
 * of input. The others work on a form on a lobby stage, with the link in the settings pointing to
 * a local recording server. A tap on the send button runs the checks; the first failure shows an
 * error line, and only a clean pass raises the pop-up and posts. The pop-up shows its waiting
 * state until the stage has settled, and then the outcome.
 */
#include "support/LobbyStage.h"
#include "support/ManagementHarness.h"
#include "support/NetClosedPort.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/options/HelpSupport.h"
#include "lobby/options/ReportPlayer.h"
#include "lobby/options/ReportPlayerPopUp.h"
#include "lobby/options/SubmitTicketPopUp.h"
#include "platform/device/Settings.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

// The cases fix the limits of the pattern. The last part of the domain has two to four letters, so
// cd and abcd pass while e (one), exampl (six) and c0m (a digit) fail. Spaces are not trimmed: one
// before, after or inside the address makes it invalid.
TEST(SupportForm, EmailPattern)
{
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : std::initializer_list<Case> {
             { "sam@pelorax.com", true },
             { "first.last+tag_1%x-y@mail.eu.example.co", true },
             { "a@b.cd", true },
             { "a@b.abcd", true },
             { "sam.pelorax.example", false },
             { "sam@pelorax.e", false },
             { "sam@pelorax.exampl", false },
             { "sam@pelorax.c0m", false },
             { " sam@pelorax.com", false },
             { "sam@pelorax.com ", false },
             { "sam@@pelorax.com", false },
             { "@pelorax.com", false },
             { "sam@.com", false },
             { "sam@mail.pelorax.co.uk", true },
             { "sa m@pelorax.com", false },
             { "", false },
         })
        EXPECT_EQ(SupportForm::isEmailAddress(c.text), c.valid) << c.text;
}

// The order is address, category, subject, text. With everything wrong at once, as in the second
// row, only the address is reported. The report form has no subject, so the row with an empty
// subject fails for the ticket and passes for the report. Only empty text counts as missing: a
// subject or text of spaces passes.
TEST(SupportForm, ChecksRunInOrderAndTheFirstFailureIsShown)
{
    const std::string ok = "sam@pelorax.com";
    struct Case {
        std::string email, category, subject, text;
        // The expected message for each form; nullopt means that the input passes every check.
        std::optional<std::string> ticket, report;
    };
    // Both forms share the messages for the address and the category; those for missing text are
    // their own.
    std::string badMail(SupportForm::kBadEmail), noCategory(SupportForm::kNoCategoryChosen);
    for (const Case& c : std::vector<Case> {
             { ok, "Feedback", "Hi", "Words", std::nullopt, std::nullopt },
             { "nope", "Please select:", "", "", badMail, badMail },
             { ok, "Please select:", "Hi", "Words", noCategory, noCategory },
             { ok, "", "Hi", "Words", noCategory, noCategory },
             { ok, "Feedback", "", "Words", std::string(HelpSupport::kNoSubject), std::nullopt },
             { ok, "Feedback", "   ", "Words", std::nullopt, std::nullopt },
             { ok, "Feedback", "", "", std::string(HelpSupport::kNoSubject), std::string(ReportPlayer::kNoComment) },
             { ok, "Feedback", "Hi", "", std::string(HelpSupport::kNoDescription), std::string(ReportPlayer::kNoComment) },
             { ok, "Feedback", "Hi", " ", std::nullopt, std::nullopt },
         }) {
        EXPECT_EQ(HelpSupport::check(c.email, c.category, c.subject, c.text), c.ticket) << c.email << "|" << c.category << "|" << c.subject;
        EXPECT_EQ(ReportPlayer::check(c.email, c.category, c.text), c.report) << c.email << "|" << c.category;
    }
}

// A ticket form on the lobby's stage whose posts go to a recording support host.
struct TicketForm {
    TicketForm()
    {
        s.lobby();
        // The recording server is a member, so it already runs when this body asks for its
        // address.
        platform::Settings::instance().setOverride("facebookTicketLink", support.base() + "/tickets/add/");
        form = HelpSupport::open();
    }
    platform::TextField& field(const char* name) { return *form->field(name); }
    // Looks through the whole stage by name, so the form need not be asked for its inner parts.
    // Callers dereference the result, so the name must exist.
    std::shared_ptr<platform::DisplayObject> part(const char* name) { return s.stage->findDescendant(name); }
    // The subject and the question hold characters that have a meaning in a form body (&, =, ?)
    // and a two-byte UTF-8 letter, so the posted body shows whether they are encoded. The category
    // is written straight into its field, past the drop-down.
    void fill(const std::string& category = "Feedback")
    {
        field("email").setText("sam@pelorax.com");
        field("category").setText(category);
        field("subject").setText("Chips & co = gone?");
        field("question").setText("I bought 500K, saw 0 \xC3\xBC");
    }
    // Null when no pop-up is on the stage, which the tests use as the sign that nothing was sent
    // or that it was closed. The stage owns the object, so the pointer must be fetched again after
    // a tap that may remove it.
    SubmitTicketPopUp* popUp()
    {
        for (auto& child : s.stage->children())
            if (auto* p = dynamic_cast<SubmitTicketPopUp*>(child.get()))
                return p;
        return nullptr;
    }
    std::string popUpText(const char* name) { return popUp()->getChildByName<platform::TextField>(name)->text(); }
    // The fixture keeps the form alive through its own pointer, so a form without a parent has
    // been taken off the stage, not destroyed.
    bool formShown() { return form->parent() != nullptr; }

    test::LobbyStage s;
    test::ManagementServer support;
    std::shared_ptr<HelpSupport> form;
};

TEST(SupportForm, DropDownSlidesWithAStrongEaseInAndChoosesAtOnce)
{
    TicketForm t;
    auto list = t.part("dropDownList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->y(), HelpSupport::listStartPos);
    EXPECT_EQ(t.field("question").text(), "");
    t.s.tap(*t.part("dropDown"));
    EXPECT_TRUE(t.form->isListOpen());
    EXPECT_FALSE(t.part("dropDown")->visible());
    EXPECT_TRUE(t.part("dropDownClickedState")->visible());
    // Halfway through the slide the fifth power of 0.5 is 1/32, so the list has moved 135 / 32,
    // about 4.2, and stands near 10.2. An even slide would already be at 73.5, far outside the
    // tolerance.
    t.s.advance(300);
    // Half the time, a thirty-second of the way: the fifth power of the elapsed fraction.
    EXPECT_NEAR(list->y(), 6 + 135 / 32.0, 0.5);
    // Brings the total to 700 ms, past the end of the slide, so the end position can be compared
    // exactly.
    t.s.advance(400);
    EXPECT_EQ(list->y(), HelpSupport::listEndPos);

    // The placeholder entry takes no taps; a real entry sets the category at once.
    t.s.tap(*t.part("button0"));
    EXPECT_TRUE(t.form->isListOpen());
    EXPECT_EQ(t.field("category").text(), "Please select:");
    t.s.tap(*t.part("button3"));
    // Checked before any time passes: the category is set by the tap, while the button comes back
    // only once the list has slid home.
    EXPECT_EQ(t.field("category").text(), "Connection Problems");
    EXPECT_FALSE(t.part("dropDown")->visible());
    t.s.advance(700);
    EXPECT_EQ(list->y(), HelpSupport::listStartPos);
    EXPECT_TRUE(t.part("dropDown")->visible());
    EXPECT_FALSE(t.part("dropDownClickedState")->visible());

    // The cover closes the list and keeps the category.
    t.s.tap(*t.part("dropDown"));
    // Lets the list open fully before the cover is tapped, so that the closing starts from the end
    // position.
    t.s.advance(700);
    t.s.tap(*t.part("dropDownClickedState"));
    t.s.advance(700);
    EXPECT_FALSE(t.form->isListOpen());
    EXPECT_EQ(t.field("category").text(), "Connection Problems");
}

TEST(SupportForm, AFailedCheckShowsItsErrorAndSendsNothing)
{
    TicketForm t;
    // Address and category are both wrong here, so the message below also proves that the address
    // is checked first.
    t.fill("Please select:");
    t.field("email").setText("sam@pelorax");
    t.s.tap(*t.part("submit"));
    EXPECT_TRUE(t.part("errorMsg")->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(t.part("errorTxt"))->text(), "Please enter a valid e-mail address");
    EXPECT_EQ(t.popUp(), nullptr);
    EXPECT_EQ(t.field("subject").text(), "Chips & co = gone?");
    // Settling first gives a request time to arrive; a count taken right after the tap would prove
    // nothing.
    t.s.settle();
    EXPECT_EQ(t.support.count(), 0u);

    // Typing that leaves the address still wrong keeps the line; the address made valid
    // takes it away, though the category is still to choose: that shows at the next send.
    auto& email = t.field("email");
    t.s.stage->setFocus(&email);
    // Puts the caret at the end so that the typed text is appended. The first input gives
    // "sam@pelorax.", still without a last part, and the second completes the address.
    email.setSelection(email.text().size(), email.text().size());
    t.s.stage->textInput(".");
    EXPECT_TRUE(t.part("errorMsg")->visible());
    t.s.stage->textInput("com");
    EXPECT_EQ(email.text(), "sam@pelorax.com");
    EXPECT_FALSE(t.part("errorMsg")->visible());
    // The address is valid now, so the next failure in the order, the category, gets its message.
    t.s.tap(*t.part("submit"));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(t.part("errorTxt"))->text(), "Please select a category for your ticket");
    // Choosing a category mends that one.
    t.s.tap(*t.part("dropDown"));
    t.s.advance(700);
    t.s.tap(*t.part("button4"));
    EXPECT_FALSE(t.part("errorMsg")->visible());
    EXPECT_EQ(t.popUp(), nullptr) << "nothing is sent until the next send";
}

TEST(SupportForm, TicketIsPostedEncodedWithoutTokenEvenLoggedOut)
{
    TicketForm t;
    t.fill();
    t.s.tap(*t.part("submit"));
    EXPECT_FALSE(t.part("errorMsg")->visible());
    ASSERT_TRUE(t.popUp());
    // Looked at before the stage settles, while the request is still open: no title yet and no
    // button to close the pop-up.
    EXPECT_EQ(t.popUpText("detailsTxt1"), "Submitting ticket...");
    EXPECT_EQ(t.popUpText("titleTxt"), "");
    EXPECT_FALSE(t.popUp()->getChildByName("okBtn")->visible());
    ASSERT_TRUE(t.s.settle());
    auto requests = t.support.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/tickets/add/");
    EXPECT_EQ(requests[0].header("X-Auth-Token"), "");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // The brackets of the field names are encoded too, so data[Ticket][department] becomes
    // data%5BTicket%5D%5Bdepartment%5D. Spaces become %20, not plus signs, and the last letter of
    // the question becomes %C3%BC. Nobody is logged in, so playerId is sent with an empty value
    // and not left out.
    EXPECT_EQ(requests[0].body,
        "data%5BTicket%5D%5Bdepartment%5D=Feedback&data%5BTicket%5D%5Bsubject%5D=Chips%20%26%20co%20%3D%20gone%3F"
        "&data%5BTicket%5D%5Bfrom%5D=sam%40pelorax.com&data%5BTicket%5D%5Bmessage%5D=I%20bought%20500K%2C%20saw%200%20%C3%BC"
        "&data%5BTicket%5D%5BplayerId%5D=&data%5BTicket%5D%5Bgame_id%5D=1");
}

TEST(SupportForm, OnlyA2xxAnswerCountsAsSent)
{
    struct Case {
        const char* name;
        int status; // 0: nothing listens
        bool sent;
    };
    for (const Case& c : std::initializer_list<Case> { { "ok", 200, true }, { "created", 201, true }, { "refused", 400, false },
             { "server error", 500, false }, { "no host", 0, false } }) {
        SCOPED_TRACE(c.name);
        // A new form, stage and server for each case, so requests and pop-ups of one case cannot
        // count for the next.
        TicketForm t;
        t.s.logIn("p1");
        // For the case without a host the link is changed after the form was opened and must still
        // take effect, so the form has to read it when sending.
        if (c.status)
            t.support.reply("/tickets/add/", "{}", c.status);
        else
            platform::Settings::instance().setOverride("facebookTicketLink", "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/tickets/add/");
        t.fill();
        t.s.tap(*t.part("submit"));
        ASSERT_TRUE(t.s.settle());
        ASSERT_TRUE(t.popUp());
        EXPECT_TRUE(t.popUp()->getChildByName("okBtn")->visible());
        EXPECT_FALSE(t.popUp()->getChildByName("animation")->visible());
        EXPECT_EQ(t.popUpText("titleTxt"), c.sent ? "Success" : "Error");
        EXPECT_EQ(t.popUpText("detailsTxt1"), c.sent ? "Ticket succesfully submitted" : "Ticket submission failed, please try again");
        // Without a host there is no recorded request to look at. The & after p1 in the search
        // makes sure that the id ends there.
        if (c.status) {
            EXPECT_NE(t.support.requests().at(0).body.find("playerId%5D=p1&"), std::string::npos);
        }
        t.s.tap(*t.popUp()->getChildByName("okBtn"));
        EXPECT_EQ(t.popUp(), nullptr);
        // The button closes the pop-up in every case, but the form goes with it only after a
        // success, so a failed ticket can be sent again without typing it anew.
        EXPECT_EQ(t.formShown(), !c.sent);
        if (!c.sent) {
            // Everything typed stays; another tap posts again.
            EXPECT_EQ(t.field("subject").text(), "Chips & co = gone?");
            t.s.tap(*t.part("submit"));
            EXPECT_TRUE(t.popUp());
        }
    }
}

TEST(ReportPlayer, NameFollowsTheProfileAndThePostNamesBothPlayers)
{
    test::LobbyStage s;
    s.lobby();
    test::ManagementServer support;
    platform::Settings::instance().setOverride("facebookReportLink", support.base() + "/reports/add/");
    s.logIn("p1");
    // The profile answer has to be in place before the form opens, since opening is what asks for
    // the name.
    s.admin.reply("/management/profile/p7", nlohmann::json { { "playerId", "p7" }, { "playerName", "Maya" } }.dump());
    auto form = ReportPlayer::open("p7");
    EXPECT_EQ(form->getPlayerId(), "p7");
    // The name is still empty here because the answer arrives only while the stage settles.
    EXPECT_EQ(form->field("playerName")->text(), "");
    EXPECT_EQ(form->field("notes")->text(), "");
    ASSERT_TRUE(s.settle());
    EXPECT_EQ(form->field("playerName")->text(), "Maya");

    form->field("email")->setText("sam@pelorax.com");
    form->field("category")->setText("Bullying");
    form->field("notes")->setText("Rude");
    s.tap(*s.stage->findDescendant("reportBtn"));
    ASSERT_TRUE(s.settle());
    auto requests = support.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/reports/add/");
    // In the lobby no table is connected, so no table id goes.
    EXPECT_EQ(requests[0].body,
        "data%5BReport%5D%5Breporter_id%5D=p1&data%5BReport%5D%5Breportee_id%5D=p7&data%5BReport%5D%5Bcomment%5D=Rude"
        "&data%5BReport%5D%5Bcategory%5D=Bullying&data%5BReport%5D%5Bemail%5D=sam%40pelorax.com&data%5BReport%5D%5Bgame_id%5D=1");
    // Held as a shared pointer so that the pop-up outlives its removal and can still be asked for
    // its parent at the end.
    std::shared_ptr<platform::DisplayObject> popUp;
    for (auto& child : s.stage->children())
        if (dynamic_cast<ReportPlayerPopUp*>(child.get()))
            popUp = child;
    ASSERT_TRUE(popUp);
    auto* details = dynamic_cast<platform::DisplayObjectContainer&>(*popUp).getChildByName<platform::TextField>("detailsTxt1").get();
    EXPECT_EQ(details->text(), "Player succesfully reported");
    s.tap(*dynamic_cast<platform::DisplayObjectContainer&>(*popUp).getChildByName("okBtn"));
    EXPECT_EQ(form->parent(), nullptr);
    EXPECT_EQ(popUp->parent(), nullptr);
}

TEST(ReportPlayer, ATableIdGoesOnlyWhileATableIsConnected)
{
    test::ManagementHarness h;
    h.login("p1");
    ReportPlayer form("p9");
    // Gives the value of the table field, or "none" when the field is absent, so a field sent with
    // an empty value would not pass for a missing one.
    auto has = [&] {
        for (auto& [name, value] : ReportPlayerPopUp::fields(form))
            if (name == "data[Report][table_id]")
                return value;
        return std::string("none");
    };
    EXPECT_EQ(has(), "none");
    auto table = std::make_shared<Table>();
    table->initCompleteTable("t42", "20", "2000", "200", "Table", 3, "10", false, false, false, false);
    h.server().getTableChannel().connectToTable(table);
    // The same form gives a different answer after the connection, so the fields must look up the
    // table on each call and not when the form is made.
    EXPECT_EQ(has(), "t42");
    h.server().disconnect();
}

}
