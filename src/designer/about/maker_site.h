// The maker's web site as the About window reaches it: where it is, the four addresses the
// window asks for, and what the address a request ended on answers.
//
// The site is a setting: SetSiteAddress (the command line's --site), else the environment
// variable ZENTRIX_SITE, else kDefaultSiteAddress. The site answers a request by the address
// its navigation ends on (after redirects): one ending in "received" confirms a feedback, "yes"
// and "no" answer the update check.
#pragma once

#include <string>
#include <string_view>

namespace zx::designer {

inline constexpr std::string_view kDefaultSiteAddress = "https://www.ozvo.example";
inline constexpr std::string_view kSiteEnvironmentVariable = "ZENTRIX_SITE";

// An address with its trailing "/" removed; empty puts back the environment's or the default.
void SetSiteAddress(std::string_view address);
// The scheme and host (and port) of the site, without a trailing "/".
std::string SiteAddress();

struct FeedbackFields {
    std::string name, email, company, country, feedback;  // UTF-8, as typed
};

// The product the feedback is about, sent as its last key.
inline constexpr std::string_view kFeedbackProduct = "Ozvo Zentrix Ver 1.0";

// The feedback request: the keys Name, Email, Company, Country, Feedback and Product in this
// order, every value percent-encoded so that "&", "=", "+" and "#" typed in a field stay in it.
std::string FeedbackAddress(const FeedbackFields& fields);
std::string UpdateCheckAddress();
std::string HomePageAddress();
std::string DownloadPageAddress();

// Every byte outside the unreserved characters (letters, digits, "-", ".", "_", "~") as "%XX".
std::string PercentEncode(std::string_view text);

enum class SiteReply { None, Received, Yes, No };
// What the address a navigation ended on answers, by its end, exactly (case-sensitive), tried
// in the order received, yes, no.
SiteReply ReplyOf(std::string_view finalAddress);

}  // namespace zx::designer
