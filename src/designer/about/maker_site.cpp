/*
 * Builds the addresses the About window requests from one base address, and reads the site's
 * answer from the end of the address a request finished on. SiteAddress takes the address set in
 * this process, or else a non-empty environment value, or else the built-in default, each without
 * trailing slashes. Every other address is that base plus a fixed path.
 */
#include "designer/about/maker_site.h"

#include <cstdlib>
#include <optional>

#include "designer/services/percent_encoding.h"

namespace zx::designer {

namespace {

// A function-local static holds the address set in this process; an empty optional means none was
// set.
std::optional<std::string>& chosen() {
    static std::optional<std::string> address;
    return address;
}

// Strips every trailing slash, so "a//" gives "a" and "///" gives an empty string.
std::string withoutTrailingSlashes(std::string_view address) {
    while (!address.empty() && address.back() == '/')
        address.remove_suffix(1);
    return std::string(address);
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

void SetSiteAddress(std::string_view address) {
    if (address.empty())
        chosen().reset();
    else
        chosen() = withoutTrailingSlashes(address);
}

std::string SiteAddress() {
    if (chosen()) return *chosen();
    if (const char* fromEnvironment = std::getenv(std::string(kSiteEnvironmentVariable).c_str());
        fromEnvironment && *fromEnvironment) {
        const std::string address = withoutTrailingSlashes(fromEnvironment);
        // A value made only of slashes trims to empty, and the default is used instead.
        if (!address.empty()) return address;
    }
    return std::string(kDefaultSiteAddress);
}

std::string PercentEncode(std::string_view text) {
    return PercentEncode(text, IsUnreservedInAddress);
}

std::string FeedbackAddress(const FeedbackFields& fields) {
    const std::pair<std::string_view, std::string_view> keys[] = {
        {"Name", fields.name},       {"Email", fields.email},       {"Company", fields.company},
        {"Country", fields.country}, {"Feedback", fields.feedback}, {"Product", kFeedbackProduct}};
    // Keys are joined by "&" with none at the end, and each value is percent-encoded, so a name
    // typed as A&B goes out as Name=A%26B.
    std::string address = SiteAddress() + "/zentrix/feedbacks/receive.php?";
    bool first = true;
    for (const auto& [key, value] : keys) {
        if (!first) address += '&';
        first = false;
        address += key;
        address += '=';
        address += PercentEncode(value);
    }
    return address;
}

std::string UpdateCheckAddress() {
    return SiteAddress() + "/zentrix/updates/check.php?Ver=1.0";
}

std::string HomePageAddress() {
    return SiteAddress() + "/zentrix/index.html";
}

std::string DownloadPageAddress() {
    return SiteAddress() + "/zentrix/download.html";
}

// Compares exact, case-sensitive endings, so an address ending in "received/" gives None.
SiteReply ReplyOf(std::string_view finalAddress) {
    if (endsWith(finalAddress, "received")) return SiteReply::Received;
    if (endsWith(finalAddress, "yes")) return SiteReply::Yes;
    if (endsWith(finalAddress, "no")) return SiteReply::No;
    return SiteReply::None;
}

}  // namespace zx::designer
