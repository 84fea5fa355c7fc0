// The About window in the real program on a real X server: opened by the main window's About
// button, photographed with its picture and with the feedback form, and dragged by its caption
// band with the real pointer; the feedback form's status line photographed after each Send.
// The program is pointed at a site address where nobody listens, or at one on 127.0.0.1 that
// the test runs, so nothing leaves the machine.
#include <QByteArray>
#include <QColor>
#include <QHostAddress>
#include <QImage>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <string>
#include <utility>

#include "program_x11.h"

namespace zx::test {
namespace {

constexpr int kAboutWidth = 524, kAboutHeight = 323;

// The close button's red, in the top right corner of the About window.
bool CloseButtonAt(const QImage& screen, QPoint about) {
    const QColor c = screen.pixelColor(about + QPoint(498 + 3, 1 + 10));
    return c.red() > 100 && c.green() < 90 && c.blue() < 90;
}

// The feedback form's status line: the band of the form above its first label.
const QRect kStatusBand(1, 21, 400, 36);

// A port on 127.0.0.1 where nobody listens: a connection to it is refused at once.
std::string ClosedPortAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return "http://127.0.0.1:" + std::to_string(probe.serverPort());
}

// The maker's site on 127.0.0.1, holding the feedback request until the test lets it answer:
// it then sends the browser on to ".../received", which it answers with a page.
class HeldSite {
  public:
    HeldSite() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
        });
    }
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort());
    }
    bool Holding() const { return !held_.isNull(); }
    void Release() {
        if (held_) answer(held_, "302 Found", "Location: /zentrix/feedbacks/received\r\n");
    }

  private:
    void read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) return;
        const QByteArray target = buffer.split(' ').value(1);
        if (target.startsWith("/zentrix/feedbacks/receive.php?"))
            held_ = socket;
        else
            answer(socket, target == "/zentrix/feedbacks/received" ? "200 OK" : "404 Not Found");
    }
    static void answer(QTcpSocket* socket, const char* status, const char* headers = "") {
        const QByteArray body = "<html><body>ok</body></html>";
        socket->write(QByteArray("HTTP/1.1 ") + status + "\r\n" + headers +
                      "Content-Type: text/html\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> buffers_;
    QPointer<QTcpSocket> held_;
};

class AboutWindowX11 : public ProgramX11 {
  protected:
    AboutWindowX11() : ProgramX11("about_x11") {}
    QImage about(QPoint at) const {
        return Screenshot().copy(QRect(at, QSize(kAboutWidth, kAboutHeight)));
    }
    QImage status(QPoint at) const { return Screenshot().copy(kStatusBand.translated(at)); }
    // Waits until the status band no longer shows `before` (at most 5 s), then lets it settle.
    QImage statusAfterChangeFrom(QPoint at, const QImage& before) const {
        ProcessEventsUntil([&] { return status(at) != before; }, 5000);
        Settle(500);
        return status(at);
    }

    // Starts the program on `site`, giving up on a request after `timeoutMs`, opens the About
    // window and its feedback form; where the window stands.
    QPoint openFeedbackForm(const std::string& site, int timeoutMs) {
        ProgramOptions options;
        options.arguments = {"--site", site};
        options.environment = {{"ZENTRIX_SITE_TIMEOUT_MS", std::to_string(timeoutMs)}};
        start(options);
        if (HasFatalFailure()) return {};
        EXPECT_TRUE(click(origin_ + QPoint(633 + 40, 30 + 20)));
        const QPoint at =
            origin_ + QPoint((kMainWidth - kAboutWidth) / 2, (kMainHeight - kAboutHeight) / 2);
        EXPECT_TRUE(ProcessEventsUntil([&] { return CloseButtonAt(Screenshot(), at); }, 20000))
            << "the About window did not appear";
        EXPECT_TRUE(click(at + QPoint(402 + 60, 142 + 30)));
        Settle(800);
        return at;
    }
    // Types the three fields a Send needs: name, e-mail and feedback.
    static void fillRequiredFields(QPoint at) {
        for (const auto& [box, text] : {std::pair{QPoint(94 + 40, 59 + 12), "Ann"},
                                        std::pair{QPoint(94 + 40, 86 + 12), "ann@example.org"},
                                        std::pair{QPoint(94 + 40, 168 + 20), "Hello"}}) {
            ASSERT_TRUE(click(at + box));
            ASSERT_TRUE(Xdotool({"type", "--delay", "20", text}));
        }
        Settle(300);
    }
    static bool clickSend(QPoint at) { return click(at + QPoint(312 + 37, 279 + 19)); }
};

TEST_F(AboutWindowX11, OpensCentredShowsItsFormAndFollowsADragOfItsCaptionBand) {
    // A site address where nobody listens: nothing leaves the machine.
    ProgramOptions options;
    options.arguments = {"--site", "http://127.0.0.1:9"};
    ASSERT_NO_FATAL_FAILURE(start(options));
    // The About button of the tool bar; the window comes centred over the main window.
    ASSERT_TRUE(click(origin_ + QPoint(633 + 40, 30 + 20)));
    const QPoint at =
        origin_ + QPoint((kMainWidth - kAboutWidth) / 2, (kMainHeight - kAboutHeight) / 2);
    ASSERT_TRUE(ProcessEventsUntil([&] { return CloseButtonAt(Screenshot(), at); }, 20000))
        << "the About window did not appear";
    Settle(500);
    EXPECT_GOLDEN("about_x11_window", ToRgba(about(at)), GoldenOptions{48});

    // The Feedback picture button shows the form over the picture.
    ASSERT_TRUE(click(at + QPoint(402 + 60, 142 + 30)));
    Settle(800);
    EXPECT_GOLDEN("about_x11_feedback", ToRgba(about(at)), GoldenOptions{48});

    // A press on the caption band, a move and a release: the window follows the pointer.
    const QPoint grab = at + QPoint(250, 8);
    ASSERT_TRUE(moveTo(grab));
    Settle(200);
    const QPoint by(-60, 45);
    ASSERT_TRUE(
        Xdotool({"mousedown", "1", "sleep", "0.3", "mousemove",
                 std::to_string(grab.x() + by.x() / 2), std::to_string(grab.y() + by.y() / 2),
                 "sleep", "0.2", "mousemove", std::to_string(grab.x() + by.x()),
                 std::to_string(grab.y() + by.y()), "sleep", "0.3", "mouseup", "1"}));
    EXPECT_TRUE(ProcessEventsUntil([&] { return CloseButtonAt(Screenshot(), at + by); }, 20000))
        << "the About window did not follow the drag";

    // Its close button hides it again.
    ASSERT_TRUE(click(at + by + QPoint(498 + 12, 1 + 10)));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !CloseButtonAt(Screenshot(), at + by); }, 20000));
}

// Each text the status line is given shows in the band at once, without anything else moving
// over the window: the form's frame repaints itself when its text changes.
TEST_F(AboutWindowX11, TheStatusLineShowsAnIncompleteSendAndOneTheSiteRefuses) {
    const QPoint at = openFeedbackForm(ClosedPortAddress(), 2000);
    if (HasFatalFailure()) return;
    const QImage welcome = status(at);
    EXPECT_GOLDEN("about_x11_status_welcome", ToRgba(welcome), GoldenOptions{48});

    // Send with the fields empty: the warning, and nothing sent.
    ASSERT_TRUE(clickSend(at));
    const QImage missing = statusAfterChangeFrom(at, welcome);
    EXPECT_GOLDEN("about_x11_status_missing", ToRgba(missing), GoldenOptions{48});

    // The fields filled, to a port that refuses: the request fails at once (within the
    // program's timeout at worst) and the status says so.
    ASSERT_NO_FATAL_FAILURE(fillRequiredFields(at));
    ASSERT_TRUE(clickSend(at));
    statusAfterChangeFrom(at, missing);
    Settle(2500);
    EXPECT_GOLDEN("about_x11_status_refused", ToRgba(status(at)), GoldenOptions{48});
}

TEST_F(AboutWindowX11, TheStatusLineShowsASendInFlightAndTheSitesThanks) {
    HeldSite site;
    // Long enough for the photographs while the site holds the request.
    const QPoint at = openFeedbackForm(site.Address(), 60000);
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(fillRequiredFields(at));
    const QImage welcome = status(at);

    // The request has reached the site, which holds it: the status says it is on its way.
    ASSERT_TRUE(clickSend(at));
    ASSERT_TRUE(ProcessEventsUntil([&] { return site.Holding(); }, 10000))
        << "the feedback request did not reach the site";
    const QImage sending = statusAfterChangeFrom(at, welcome);
    EXPECT_GOLDEN("about_x11_status_sending", ToRgba(sending), GoldenOptions{48});

    // The site confirms: the thanks.
    site.Release();
    EXPECT_GOLDEN("about_x11_status_thanks", ToRgba(statusAfterChangeFrom(at, sending)),
                  GoldenOptions{48});
}

}  // namespace
}  // namespace zx::test
