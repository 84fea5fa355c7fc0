/*
 * Runs GET requests on a QNetworkAccessManager that is its own child, keeping at most one live
 * reply for each kind in current_. Navigate aborts that kind's previous reply and starts the new
 * one with a single-shot timer parented to it. finished turns a reply into an Outcome for onDone
 * and ignores replies that are no longer current.
 */
#include "designer/about/site_requests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cstdlib>

namespace zx::designer {

SiteRequests::SiteRequests(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {
    // atoi gives 0 for text that is not a number, so that text, like any value that is not
    // positive, leaves the default.
    if (const char* text = std::getenv(kTimeoutEnvironmentVariable)) {
        const int value = std::atoi(text);
        if (value > 0) timeoutMs_ = value;
    }
}

SiteRequests::~SiteRequests() {
    // Nobody hears the requests still running any more.
    onDone = nullptr;
    for (auto& [kind, reply] : current_)
        if (reply) reply->abort();
}

void SiteRequests::SetTimeoutMs(int milliseconds) {
    // Zero or a negative value restores kDefaultTimeoutMs.
    timeoutMs_ = milliseconds > 0 ? milliseconds : kDefaultTimeoutMs;
}

bool SiteRequests::Pending(Kind kind) const {
    const auto it = current_.find(kind);
    // Entries can be null after finished, and QPointer turns null once its reply is deleted; both
    // count as not pending.
    return it != current_.end() && it->second;
}

void SiteRequests::Navigate(Kind kind, const std::string& address) {
    if (QPointer<QNetworkReply> old = current_[kind]) {
        // Cleared before the abort, so the old reply's finished finds it is no longer current and
        // returns quietly.
        current_[kind] = nullptr;
        old->abort();  // its finished signal now finds it superseded
    }
    QNetworkRequest request(QUrl(QString::fromStdString(address), QUrl::StrictMode));
    // Redirects are followed unless one goes from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Zentrix/1.0");
    QNetworkReply* reply = network_->get(request);
    current_[kind] = reply;

    // Parented to the reply, the timer is deleted with the reply and cannot fire after it.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        // The mark lets finished report the abort as a timeout, not as the abort's own error.
        reply->setProperty("zxTimedOut", true);
        reply->abort();
    });
    deadline->start(timeoutMs_);
    QObject::connect(reply, &QNetworkReply::finished, this,
                     [this, kind, reply] { finished(kind, reply); });
}

void SiteRequests::finished(Kind kind, QNetworkReply* reply) {
    // Scheduled on every path, whether the reply is current or superseded.
    reply->deleteLater();
    if (current_[kind] != reply) return;  // superseded by a newer request of its kind
    current_[kind] = nullptr;

    Outcome outcome;
    outcome.kind = kind;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Checked in order: the timeout mark, then the network error, then any status of 400 or above.
    // Only a reply that passes all three counts as reached.
    if (reply->property("zxTimedOut").toBool()) {
        outcome.problem = "no answer within " + std::to_string(timeoutMs_) + " ms";
    } else if (reply->error() != QNetworkReply::NoError) {
        outcome.problem = reply->errorString().toStdString();
    } else if (status.isValid() && status.toInt() >= 400) {
        outcome.problem = "HTTP " + std::to_string(status.toInt());
    } else {
        outcome.reached = true;
        // The reply's url is where the redirects ended, which is what ReplyOf reads.
        outcome.finalAddress = reply->url().toString(QUrl::FullyEncoded).toStdString();
    }
    if (onDone) onDone(outcome);
}

}  // namespace zx::designer
