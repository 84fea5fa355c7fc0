// The About window against a small web server of the test's own on 127.0.0.1: what the
// feedback and the update check send, how the window reads the site's answers, and what it
// says when the site does not answer. Also the addresses and replies as plain text, the window's
// form and picture buttons, dragging by the caption band, and its look (golden pictures).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "button/controls/nimbi_click.h"
#include "common/golden.h"
#include "common/qt/qt_input.h"
#include "common/qt/rgba_image.h"
#include "common/qt/settled_picture.h"
#include "controls/frame/nimbi_frame.h"
#include "designer/about/frm_about.h"
#include "designer/about/maker_site.h"
#include "designer/export/input_block.h"
#include "designer/program/command_line.h"
#include "designer/window/form1.h"
#include "platform/host/window_system.h"
#include "platform/kernel/message_box.h"
#include "platform/qt/control_widget.h"
#include "platform/shell/common_dialogs.h"

namespace zx::designer {
namespace {

// ---- a tiny web server ----------------------------------------------------------------------

struct Answer {
    int status = 200;      // 0: never answers
    std::string location;  // for a redirect
};

// Answers GET requests by a route the test gives; records each request's target.
class LocalSite {
  public:
    using Route = std::function<Answer(const std::string& target)>;

    // Port 0 lets the system pick a free port, which Address() then reports. Each new connection
    // gets a readyRead handler bound to its own socket.
    explicit LocalSite(Route route) : route_(std::move(route)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // The sockets are kept in a list, but the class never reads that list or deletes
                // them.
                sockets_.push_back(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
            }
        });
    }
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort());
    }
    const std::vector<std::string>& Targets() const { return targets_; }

  private:
    void read(QTcpSocket* socket) {
        // Data may come in pieces, so each socket's bytes are gathered until the blank line that
        // ends the headers. Any body is ignored.
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        // Only the request line is parsed: its second space-separated word is the target, as in
        // "GET /path HTTP/1.1".
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // The buffer is cleared before the line is checked, so a malformed request is dropped
        // without being recorded.
        buffer.clear();
        if (requestLine.size() < 2) return;
        const std::string target = requestLine[1].toStdString();
        targets_.push_back(target);
        const Answer answer = route_(target);
        if (answer.status == 0) return;  // keeps the connection open and says nothing
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
        if (!answer.location.empty())
            reply += "Location: " + QByteArray::fromStdString(answer.location) + "\r\n";
        const QByteArray body = "<html><body>ok</body></html>";
        // Each answer closes its connection and is then disconnected, so a client that follows a
        // redirect opens a new connection.
        reply += "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    Route route_;
    std::vector<QTcpSocket*> sockets_;
    std::map<QTcpSocket*, QByteArray> buffers_;
    std::vector<std::string> targets_;
};

// The site the tests expect: each request page sends the browser on to its answer.
Answer MakerSite(const std::string& target, const char* updateAnswer = "no") {
    // rfind(prefix, 0) == 0 is a starts-with test. A feedback request is redirected to the
    // received page, and an update check is redirected to /zentrix/updates/ followed by the chosen
    // answer.
    if (target.rfind("/zentrix/feedbacks/receive.php?", 0) == 0)
        return {302, "/zentrix/feedbacks/received"};
    if (target.rfind("/zentrix/updates/check.php?", 0) == 0)
        return {302, std::string("/zentrix/updates/") + updateAnswer};
    // The check address also starts with /zentrix/updates/, but with its "?" it is caught by the
    // branch above, so only the redirect targets get 200 here.
    if (target == "/zentrix/feedbacks/received" || target.rfind("/zentrix/updates/", 0) == 0)
        return {200, ""};
    return {404, ""};
}

// Runs the event loop until `done` holds; the limit only keeps a broken test from hanging.
bool WaitFor(const std::function<bool()>& done) {
    // Events are processed in 10 ms slices until the condition holds. After 20 seconds the
    // function gives up and returns false, so an assertion can fail instead of hanging.
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 20000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class SiteAddressScope {
  public:
    // Setting the address to "" when the scope ends lets the environment variable or the default
    // apply again, as the first MakerSite test shows.
    explicit SiteAddressScope(const std::string& address) { SetSiteAddress(address); }
    ~SiteAddressScope() { SetSiteAddress(""); }
};

struct Decoded {
    std::string key, value;
    bool operator==(const Decoded&) const = default;
};

// The query of a request target, split at "&" and "=" and then percent-decoded, as a site
// reads it.
std::vector<Decoded> QueryOf(const std::string& target) {
    // A target without a "?" has no query and gives no pairs.
    std::vector<Decoded> pairs;
    const auto question = target.find('?');
    if (question == std::string::npos) return pairs;
    const QByteArray query = QByteArray::fromStdString(target.substr(question + 1));
    // The query is split at "&" and "=" before any percent-decoding, so an encoded "&" or "="
    // inside a value stays in that value.
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        pairs.push_back({QByteArray::fromPercentEncoding(pair.left(equals)).toStdString(),
                         QByteArray::fromPercentEncoding(pair.mid(equals + 1)).toStdString()});
    }
    return pairs;
}

// The strings are UTF-8, so accented text typed in a test reaches the fields unchanged.
void Fill(FrmAbout& about, const char* name, const char* email, const char* company,
          const char* country, const char* feedback) {
    static_cast<QLineEdit*>(about.Control("txtName"))->setText(QString::fromUtf8(name));
    static_cast<QLineEdit*>(about.Control("txtEmail"))->setText(QString::fromUtf8(email));
    static_cast<QLineEdit*>(about.Control("txtCompany"))->setText(QString::fromUtf8(company));
    static_cast<QLineEdit*>(about.Control("txtCountry"))->setText(QString::fromUtf8(country));
    static_cast<QPlainTextEdit*>(about.Control("txtFeedback"))
        ->setPlainText(QString::fromUtf8(feedback));
}

std::string Status(const FrmAbout& about) {
    return about.nfFeedback().BodyText();
}

// ---- addresses and replies as text ---------------------------------------------------------

TEST(MakerSite, AddressesComeFromTheSettingThenTheEnvironmentThenTheDefault) {
    // With no setting and no environment variable, the default address is used.
    SetSiteAddress("");
    unsetenv("ZENTRIX_SITE");
    EXPECT_EQ(SiteAddress(), kDefaultSiteAddress);
    setenv("ZENTRIX_SITE", "http://env.example:8080/", 1);
    // A trailing slash is dropped from the environment's address.
    EXPECT_EQ(SiteAddress(), "http://env.example:8080");
    {
        // The setting wins over the environment, and repeated trailing slashes are dropped as
        // well. The page addresses are built on the trimmed address.
        SiteAddressScope chosen("http://line.example//");
        EXPECT_EQ(SiteAddress(), "http://line.example");
        EXPECT_EQ(UpdateCheckAddress(), "http://line.example/zentrix/updates/check.php?Ver=1.0");
        EXPECT_EQ(HomePageAddress(), "http://line.example/zentrix/index.html");
        EXPECT_EQ(DownloadPageAddress(), "http://line.example/zentrix/download.html");
    }
    EXPECT_EQ(SiteAddress(), "http://env.example:8080");
    unsetenv("ZENTRIX_SITE");

    // The site address may be given as "--site value" or "--site=value". A "--site" with no value
    // is reported as a problem.
    const CommandLine line = ParseCommandLine({"--site", "http://a.example", "menu.zxp"});
    EXPECT_EQ(line.site, "http://a.example");
    EXPECT_EQ(line.project, "menu.zxp");
    EXPECT_EQ(ParseCommandLine({"--site=http://b.example"}).site, "http://b.example");
    EXPECT_FALSE(ParseCommandLine({"--site"}).problem.empty());
}

TEST(MakerSite, FeedbackValuesAreEncodedSoNoFieldSpillsIntoAnother) {
    SiteAddressScope site("http://s.example");
    // The address holds six keys in a fixed order, ending with the product name. "@" is sent as
    // %40 and spaces as %20.
    EXPECT_EQ(FeedbackAddress({"Ann", "a@b.c", "", "", "Hi"}),
              "http://s.example/zentrix/feedbacks/receive.php?Name=Ann&Email=a%40b.c&Company=&"
              "Country=&Feedback=Hi&Product=Ozvo%20Zentrix%20Ver%201.0");
    struct Case {
        const char* typed;
        const char* sent;
    };
    // Each UTF-8 byte is encoded separately, as in %C3%A9, while letters, digits and "-", "_",
    // ".", "~" go out as typed.
    for (const Case& c : {Case{"a&b=c", "a%26b%3Dc"}, Case{"1+1 #2", "1%2B1%20%232"},
                          Case{"line\r\nnext", "line%0D%0Anext"}, Case{"100%", "100%25"},
                          Case{"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"}, Case{"A-z_0.9~", "A-z_0.9~"}})
        EXPECT_EQ(PercentEncode(c.typed), c.sent) << c.typed;
}

TEST(MakerSite, AnAddressAnswersByItsExactEnding) {
    struct Case {
        const char* address;
        SiteReply reply;
    };
    for (const Case& c :
         {Case{"http://s/zentrix/feedbacks/received", SiteReply::Received},
          Case{"http://s/x?status=yes", SiteReply::Yes}, Case{"http://s/updates/no", SiteReply::No},
          // "received" is tried before "no"... and an ending in neither case
          // of the word is no answer.
          Case{"http://s/no-received", SiteReply::Received},
          Case{"http://s/updates/No", SiteReply::None},
          Case{"http://s/updates/YES", SiteReply::None},
          Case{"http://s/updates/check.php?Ver=1.0", SiteReply::None}, Case{"", SiteReply::None}})
        EXPECT_EQ(ReplyOf(c.address), c.reply) << c.address;
}

// ---- feedback over the network -------------------------------------------------------------

TEST(AboutFeedback, ASendArrivesWithItsSixKeysDecodedIntactAndIsThanked) {
    // This test takes the whole path: the form is shown, filled, sent, and the redirect is
    // followed to the received page.
    LocalSite site([](const std::string& target) { return MakerSite(target); });
    SiteAddressScope scope(site.Address());
    FrmAbout about;
    about.cmdFeedback_Click();
    EXPECT_EQ(Status(about), kFeedbackWelcome);
    Fill(about, "Ann & Bob+Co", "ann@example.org", "", "",
         "Great tool & more = +fun #1 \xC3\xA9t\xC3\xA9\nSecond line");
    about.cmdSend_Click();
    // The Sending status is set at once, before the network answers.
    EXPECT_EQ(Status(about), kFeedbackSending);
    ASSERT_TRUE(WaitFor([&] { return Status(about) == kFeedbackThanks; })) << Status(about);

    // The first target is the request itself, and the second is the redirect the client followed.
    ASSERT_EQ(site.Targets().size(), 2u);  // the request and its redirect
    EXPECT_EQ(site.Targets()[0].substr(0, site.Targets()[0].find('?')),
              "/zentrix/feedbacks/receive.php");
    // Decoded, every field matches exactly what was typed, including "&", "=", "+", "#", the
    // accented letters and the newline.
    EXPECT_EQ(QueryOf(site.Targets()[0]),
              (std::vector<Decoded>{
                  {"Name", "Ann & Bob+Co"},
                  {"Email", "ann@example.org"},
                  {"Company", ""},
                  {"Country", ""},
                  {"Feedback", "Great tool & more = +fun #1 \xC3\xA9t\xC3\xA9\nSecond line"},
                  {"Product", "Ozvo Zentrix Ver 1.0"}}));

    // Thanked once: further Sends do nothing, even after Clear and a new form.
    about.cmdSend_Click();
    // Clear empties the fields but leaves the thanks status in place.
    about.cmdClear_Click();
    EXPECT_EQ(static_cast<QLineEdit*>(about.Control("txtName"))->text(), "");
    EXPECT_EQ(Status(about), kFeedbackThanks);
    Fill(about, "Cy", "cy@example.org", "Co", "NZ", "Again");
    about.cmdSend_Click();
    EXPECT_FALSE(about.OzvoServer().Pending(SiteRequests::Kind::Feedback));
    // Events are run once so that any request started by the Send would reach the site and be
    // counted.
    QApplication::processEvents();
    EXPECT_EQ(site.Targets().size(), 2u);
    EXPECT_EQ(Status(about), kFeedbackThanks);
}

TEST(AboutFeedback, AMissingNameEmailOrFeedbackSendsNothing) {
    LocalSite site([](const std::string& target) { return MakerSite(target); });
    SiteAddressScope scope(site.Address());
    struct Case {
        const char *name, *email, *feedback;
    };
    // Each case uses a new window, so one case's status cannot carry into the next.
    for (const Case& c :
         {Case{"", "e@x.org", "text"}, Case{"Ann", "", "text"}, Case{"Ann", "e@x.org", ""}}) {
        FrmAbout about;
        Fill(about, c.name, c.email, "Company", "Country", c.feedback);
        about.cmdSend_Click();
        EXPECT_EQ(Status(about), kFeedbackMissing);
        EXPECT_FALSE(about.OzvoServer().Pending(SiteRequests::Kind::Feedback));
    }
    QApplication::processEvents();
    // No case reached the network.
    EXPECT_TRUE(site.Targets().empty());
}

TEST(AboutFeedback, ARequestThatFailsSaysSoAndSendWorksAgain) {
    // A server that takes the connection and never answers, one that answers with an error
    // page, one that answers with a page that is no answer, and a port nobody listens on.
    LocalSite silent([](const std::string&) { return Answer{0, ""}; });
    LocalSite broken([](const std::string&) { return Answer{500, ""}; });
    LocalSite elsewhere([](const std::string&) { return Answer{200, ""}; });
    std::string refused;
    {
        // The server is destroyed at the end of this block, so its port is used for the refused
        // case.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        refused = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    }
    for (const std::string& address :
         {silent.Address(), broken.Address(), elsewhere.Address(), refused}) {
        SiteAddressScope scope(address);
        FrmAbout about;
        // A short timeout makes the silent server's case fail in about 300 ms.
        about.OzvoServer().SetTimeoutMs(300);
        Fill(about, "Ann", "ann@example.org", "", "", "Hello");
        about.cmdSend_Click();
        EXPECT_EQ(Status(about), kFeedbackSending);
        EXPECT_TRUE(WaitFor([&] { return Status(about) != kFeedbackSending; })) << address;
        EXPECT_EQ(Status(about), kFeedbackFailed) << address;
        // After a failure, Send starts a new request: the status returns to Sending and a feedback
        // request is pending again.
        about.cmdSend_Click();
        EXPECT_EQ(Status(about), kFeedbackSending) << address;
        EXPECT_TRUE(about.OzvoServer().Pending(SiteRequests::Kind::Feedback)) << address;
    }
    // The silent server did receive the request. It just never answered.
    EXPECT_GE(silent.Targets().size(), 1u);
}

// ---- the update check ----------------------------------------------------------------------

TEST(AboutUpdate, TheSitesAnswerAsksOrTellsAndYesOpensTheDownloadPage) {
    struct Case {
        const char* answer;
        int choice;
        const char* text;
        const char* title;
        kernel::UINT type;
        bool opens;
    };
    for (const Case& c :
         {Case{"yes", kernel::IDYES, "A new Update is Available. Do you want to download it Now?",
               "Update Available !", kernel::MB_YESNO, true},
          Case{"yes", kernel::IDNO, "A new Update is Available. Do you want to download it Now?",
               "Update Available !", kernel::MB_YESNO, false},
          Case{"no", kernel::IDOK,
               "Your software is currently upto date. Please check again later.",
               "You have the Latest Version !", kernel::MB_OK, false}}) {
        LocalSite site([&](const std::string& target) { return MakerSite(target, c.answer); });
        SiteAddressScope scope(site.Address());
        // The scripted boxes answer with the case's choice, and the scripted shell records each
        // address it is asked to open.
        kernel::ScriptedMessageBoxes boxes({c.choice});
        shell::ScriptedShell shell;
        FrmAbout about;
        // The form is shown first, so the test can check that starting the check hides it.
        about.cmdFeedback_Click();
        about.cmdUpdate_Click();
        EXPECT_FALSE(about.nfFeedback().Extender().Visible());
        ASSERT_TRUE(WaitFor([&] { return !boxes.requests().empty(); })) << c.answer;
        const auto asked = boxes.requests();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, c.text);
        EXPECT_EQ(asked[0].caption, c.title);
        // The type holds only the buttons, with no icon flag.
        EXPECT_EQ(asked[0].type, c.type);  // no icon
        // The check sends only the version in its query.
        EXPECT_EQ(site.Targets().at(0), "/zentrix/updates/check.php?Ver=1.0");
        // The download page opens only when the answer is yes and the user picks Yes.
        EXPECT_EQ(shell.opened(),
                  c.opens ? std::vector<std::string>{site.Address() + "/zentrix/download.html"}
                          : std::vector<std::string>{});
    }
}

TEST(AboutUpdate, AnUnansweredCheckSaysTheSiteCouldNotBeReached) {
    LocalSite silent([](const std::string&) { return Answer{0, ""}; });
    SiteAddressScope scope(silent.Address());
    kernel::ScriptedMessageBoxes boxes;
    FrmAbout about;
    about.OzvoServer().SetTimeoutMs(300);
    about.cmdUpdate_Click();
    ASSERT_TRUE(WaitFor([&] { return !boxes.requests().empty(); }));
    EXPECT_EQ(boxes.requests()[0].caption, kUpdateFailedTitle);
    // Unlike the site's answers, the failure box carries the exclamation icon.
    EXPECT_EQ(boxes.requests()[0].type, kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
    // The feedback status is not the update check's to change.
    EXPECT_EQ(Status(about), kFeedbackWelcome);
}

// The answer may come while the main window's export blocks input (its pause between two
// buttons runs the message loop): its message waits until input is free, as nobody could answer
// it under the block.
TEST(AboutUpdate, AnAnswerThatComesWhileInputIsBlockedIsToldOnceInputIsFree) {
    LocalSite site([](const std::string& target) { return MakerSite(target, "no"); });
    SiteAddressScope scope(site.Address());
    kernel::ScriptedMessageBoxes boxes;
    InputGate gate;
    FrmAbout about;
    about.SetInputGate(&gate);
    {
        ProgramInputBlock block(gate);
        about.cmdUpdate_Click();
        // The wait ends once the check has been sent and answered, while the block is still held.
        ASSERT_TRUE(WaitFor([&] {
            return !site.Targets().empty() &&
                   !about.OzvoServer().Pending(SiteRequests::Kind::UpdateCheck);
        }));
        // No box is shown while the block is held, even though the answer has already come.
        EXPECT_TRUE(boxes.requests().empty());
    }
    // From the message loop, once the handler that held the block has returned.
    EXPECT_TRUE(boxes.requests().empty());
    ASSERT_TRUE(WaitFor([&] { return !boxes.requests().empty(); }));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, "You have the Latest Version !");
    // The window never asked the gate for a box while input was blocked.
    EXPECT_EQ(gate.AskedWhileBlocked(), 0);
}

// ---- the window ------------------------------------------------------------------------------

TEST(AboutWindow, ItsPictureButtonsShowAndHideTheFormAndOpenTheHomePage) {
    SiteAddressScope scope("http://s.example");
    shell::ScriptedShell shell;
    FrmAbout about;
    // The window is 524 by 323 and frameless. Its caption is drawn by the background frame
    // instead.
    EXPECT_EQ(about.size(), QSize(524, 323));
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about.windowTitle(), "Ozvo Zentrix 1.0");
    EXPECT_EQ(about.nfBack().Caption(), "About - Ozvo Zentrix 1.0");
    struct Place {
        const char* name;
        QRect at;
    };
    for (const Place& p :
         {Place{"imgAbout", QRect(1, 21, 400, 300)}, Place{"cmdAbout", QRect(402, 22, 120, 60)},
          Place{"cmdVisit", QRect(402, 202, 120, 60)}, Place{"cmdExit", QRect(498, 1, 25, 21)},
          Place{"txtFeedback", QRect(93, 147, 294, 109)},
          Place{"cmdSend", QRect(311, 258, 75, 39)}})
        EXPECT_EQ(about.Control(p.name)->geometry(), p.at) << p.name;
    EXPECT_EQ(about.Button("cmdExit").Extender().ToolTipText(), "Close");
    for (const char* name : {"cmdAbout", "cmdUpdate", "cmdFeedback", "cmdVisit"}) {
        EXPECT_TRUE(about.Button(name).CustomPic()) << name;
        EXPECT_TRUE(about.Button(name).picDown()) << name;
    }
    EXPECT_FALSE(about.nfFeedback().Extender().Visible());

    // The Feedback button, clicked with the mouse, shows the form 100 pixels taller than the
    // picture; About hides it; Visit hides it and opens the home page.
    zx::test::Click(about.Control("cmdFeedback"), QPoint(60, 30));
    EXPECT_TRUE(about.nfFeedback().Extender().Visible());
    EXPECT_EQ(about.Control("nfFeedback")->geometry(), QRect(1, 21, 400, 400));
    about.cmdAbout_Click();
    EXPECT_FALSE(about.nfFeedback().Extender().Visible());
    about.cmdFeedback_Click();
    about.cmdVisit_Click();
    EXPECT_FALSE(about.nfFeedback().Extender().Visible());
    // Only Visit opens an address.
    EXPECT_EQ(shell.opened(), std::vector<std::string>{"http://s.example/zentrix/index.html"});
}

TEST(AboutWindow, TheFieldsKeepTheirLimitsAndClearEmptiesThemButKeepsTheStatus) {
    FrmAbout about;
    struct Limit {
        const char* name;
        int most;
    };
    // The four line fields have fixed maximum lengths. The feedback box below holds at most 300
    // characters.
    for (const Limit& l : {Limit{"txtName", 40}, Limit{"txtEmail", 40}, Limit{"txtCompany", 30},
                           Limit{"txtCountry", 30}})
        EXPECT_EQ(static_cast<QLineEdit*>(about.Control(l.name))->maxLength(), l.most) << l.name;
    auto* feedback = static_cast<QPlainTextEdit*>(about.Control("txtFeedback"));
    feedback->setPlainText(QString(290, 'a'));
    feedback->moveCursor(QTextCursor::End);
    feedback->insertPlainText(QString(25, 'b'));  // a paste that goes past the end
    // 290 characters plus a 25-character paste keeps only the first 10 pasted characters, reaching
    // the 300 limit.
    EXPECT_EQ(feedback->toPlainText(), QString(290, 'a') + QString(10, 'b'));
    feedback->setPlainText(QString(300, 'c') + "d");  // a text set whole keeps its start
    EXPECT_EQ(feedback->toPlainText(), QString(300, 'c'));
    feedback->moveCursor(QTextCursor::Start);
    feedback->insertPlainText("e");  // typed in front: the new letter goes, not the last one
    EXPECT_EQ(feedback->toPlainText(), QString(300, 'c'));

    // The empty name makes Send report the Missing status. Clear then empties every field but
    // keeps that status.
    Fill(about, "", "e@x.org", "", "", "text");
    about.cmdSend_Click();
    about.cmdClear_Click();
    EXPECT_EQ(feedback->toPlainText(), "");
    EXPECT_EQ(static_cast<QLineEdit*>(about.Control("txtEmail"))->text(), "");
    EXPECT_EQ(Status(about), kFeedbackMissing);
}

// Hands everything to the window system that was there (Qt's) except the move loop, which it
// records and plays as a drag by (30, 20).
class RecordingMoves : public host::WindowSystem {
  public:
    explicit RecordingMoves(std::shared_ptr<host::WindowSystem> real) : real_(std::move(real)) {}
    host::POINT CursorPos() override { return real_->CursorPos(); }
    host::HWND WindowFromPoint(host::POINT p) override { return real_->WindowFromPoint(p); }
    void DoEvents() override { real_->DoEvents(); }
    void WindowChanged(host::HWND w, host::WindowChange what) override {
        real_->WindowChanged(w, what);
    }
    void Present(host::HWND w) override { real_->Present(w); }
    void CaptureChanged(host::HWND w) override { real_->CaptureChanged(w); }
    // The real move loop is not run. The frame's mouse pointer is recorded while the loop would
    // run, and the window is moved by (30, 20) at once, so the drag can be checked without a
    // mouse.
    void RunMoveLoop(host::HWND window) override {
        pointers.push_back(host::GetWindowMousePointer(frame));
        moved.push_back(window);
        host::RECT r;
        host::GetWindowRect(window, &r);
        host::MoveWindow(window, r.left + 30, r.top + 20, r.right - r.left, r.bottom - r.top, true);
    }
    host::HWND frame = 0;
    std::vector<int> pointers;  // the frame's pointer while each loop ran
    std::vector<host::HWND> moved;

  private:
    std::shared_ptr<host::WindowSystem> real_;
};

TEST(AboutWindow, APressOnTheCaptionBandDragsTheWindowWithTheFramesOwnPointer) {
    FrmAbout about;
    about.move(100, 100);
    about.show();
    // Setting null hands back the system that was installed, which the recorder then wraps. The
    // same system is put back once the drag has run.
    std::shared_ptr<host::WindowSystem> real = host::SetWindowSystem(nullptr);
    auto moves = std::make_shared<RecordingMoves>(real);
    moves->frame = about.nfBack().Surface().hWnd();
    host::SetWindowSystem(moves);
    // A press at y = 150 lies in the body, so no move loop starts.
    about.nfBack_MouseDown(1, 0, 200, 150);  // the body: no drag
    EXPECT_TRUE(moves->pointers.empty());
    about.nfBack_MouseDown(1, 0, 200, 8);  // the caption band
    host::SetWindowSystem(real);
    // The frame shows pointer 99 while the loop runs and is set back to 0 afterwards.
    EXPECT_EQ(moves->pointers, std::vector<int>{99});
    // The window moved is the frame's container window, not the frame's own surface.
    EXPECT_EQ(moves->moved,
              std::vector<host::HWND>{about.nfBack().Extender().Container().ContainerWindow()});
    EXPECT_EQ(about.nfBack().MousePointer(), 0);
    // The drag moved the window from (100, 100) to (130, 120).
    EXPECT_EQ(about.pos(), QPoint(130, 120));
}

TEST(AboutWindow, TheMainWindowsAboutButtonShowsOneWindowModallyOverIt) {
    Form1 form;
    form.move(50, 40);
    // No About window exists until the button is first clicked.
    EXPECT_EQ(form.About(), nullptr);
    form.cmdAbout_Click();
    FrmAbout* about = form.About();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    // The window is centred over the main window's outer frame.
    EXPECT_EQ(about->geometry().center(), form.frameGeometry().center());
    Fill(*about, "Kept", "", "", "", "");
    about->cmdExit_Click();
    EXPECT_FALSE(about->isVisible());
    form.cmdAbout_Click();
    // A second click shows the same window again, still holding the typed name, instead of making
    // a new one.
    EXPECT_EQ(form.About(), about);
    EXPECT_EQ(static_cast<QLineEdit*>(about->Control("txtName"))->text(), "Kept");
    about->hide();
}

// ---- its look --------------------------------------------------------------------------------

// Once its buttons' fades have run.
test::RgbaImage Pixels(QWidget& widget) {
    return test::ToRgba(test::SettledPicture(widget));
}

TEST(AboutWindow, LooksAsDrawnWithThePictureAndWithTheForm) {
    FrmAbout about;
    about.show();
    // Small pixel differences, up to a tolerance of 24, are accepted.
    EXPECT_GOLDEN("about_window", Pixels(about), {.tolerance = 24});
    about.cmdFeedback_Click();
    // Only a name is filled, so the Send leaves the Missing status on the form in the second
    // picture.
    Fill(about, "Ann", "", "", "", "");
    about.cmdSend_Click();
    EXPECT_GOLDEN("about_feedback", Pixels(about), {.tolerance = 24});
}

}  // namespace
}  // namespace zx::designer
