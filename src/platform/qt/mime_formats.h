// What a Qt mime data object (the clipboard's or a drop's) holds, in the window system's
// clipboard formats: the one translation that the clipboard source and dropped data share.
//   CF_DIB         when it has an image: a packed 32-bit DIB with straight alpha; a picture
//                  offered as encoded bytes is refused by the size its header gives before it
//                  is decoded, when that is over the platform's limit on pictures
//   CF_HDROP       when it has URLs of local files: a wide DROPFILES block of their paths
//   CF_UNICODETEXT when it has plain text: UTF-16 ended by a zero
//   CF_TEXT        the same text in the 8-bit code page (UTF-8), ended by a zero
// Text is handed over as Qt has it, line ends included. Other formats are not offered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/types.h"

class QMimeData;

namespace zx::qt {

// Sets Qt's picture reader's allocation limit, one for the whole process, so that the platform's
// limit on pictures is what refuses an offered picture, not Qt's smaller default. Called once at
// start-up (InstallQtShell), before anything can be pasted or dropped.
void LimitOfferedPictures();

// The paths of the local files among the URLs, as UTF-8 (this platform's 8-bit code page), in
// order; URLs of anything else (web addresses and the like) are left out.
std::vector<std::string> LocalFilePaths(const QMimeData& mime);

// Looks at what is offered without converting any picture, so an image that then cannot be
// converted (above the platform's cap) counts as offered here and its Data is nullopt.
bool MimeHasFormat(const QMimeData& mime, kernel::UINT format);
std::optional<std::vector<std::uint8_t>> MimeFormatData(const QMimeData& mime, kernel::UINT format);

}  // namespace zx::qt
