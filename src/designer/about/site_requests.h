// The About window's requests to the maker's web site, on Qt Network: each is a plain GET that
// follows redirects, and what counts is the address it ends on. One request of each kind is in
// flight at a time; a new one of the same kind drops the old one without a word, as a browser
// drops the page it was loading.
//
// A request fails when no answer comes within the timeout (15 s unless set), when the site
// cannot be reached, or when it answers with an error page; the window then says so and lets
// the user try again.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace zx::designer {

class SiteRequests : public QObject {
  public:
    enum class Kind { Feedback, UpdateCheck };
    struct Outcome {
        Kind kind = Kind::Feedback;
        bool reached = false;      // an answer came, not an error page
        std::string finalAddress;  // where it ended, after redirects (reached only)
        std::string problem;       // what went wrong, for the log (failures only)
    };

    static constexpr int kDefaultTimeoutMs = 15000;
    // Milliseconds; ZENTRIX_SITE_TIMEOUT_MS sets the start value.
    static constexpr const char* kTimeoutEnvironmentVariable = "ZENTRIX_SITE_TIMEOUT_MS";

    explicit SiteRequests(QObject* parent = nullptr);
    ~SiteRequests() override;

    // Starts a request; the outcome comes later through onDone, on the user-interface thread.
    void Navigate(Kind kind, const std::string& address);
    bool Pending(Kind kind) const;

    int TimeoutMs() const { return timeoutMs_; }
    void SetTimeoutMs(int milliseconds);

    std::function<void(const Outcome&)> onDone;

  private:
    void finished(Kind kind, QNetworkReply* reply);

    QNetworkAccessManager* network_;
    std::map<Kind, QPointer<QNetworkReply>> current_;
    int timeoutMs_ = kDefaultTimeoutMs;
};

}  // namespace zx::designer
