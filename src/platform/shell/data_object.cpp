/*
 * Serves drag-and-drop data by format: SetData stores bytes per clipboard format, and QueryGetData
 * accepts only content aspect, no target device, index -1 and a HGLOBAL medium. GetData repeats
 * that check before copying the stored bytes into a fresh global block owned by the caller.
 * DataObjectFiles keeps the dropped names in a list counted from 1.
 */
#include "platform/shell/data_object.h"

namespace zx::shell {

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium) return;
    // Resetting the medium means a second release frees nothing.
    if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal) kernel::GlobalFree(medium->hGlobal);
    *medium = STGMEDIUM{};
}

std::string DataObjectFiles::Item(int index) const {
    if (index < 1 || index > Count()) return {};
    return names_[std::size_t(index - 1)];
}

// With 2 names, index 1 inserts in front and 3 appends; 0 or 4 also append.
void DataObjectFiles::Add(std::string_view name, int index) {
    if (index >= 1 && index <= Count() + 1)
        names_.emplace(names_.begin() + (index - 1), name);
    else
        names_.emplace_back(name);
}

void DataObject::SetData(UINT format, std::vector<std::uint8_t> bytes) {
    formats_[format] = std::move(bytes);
}

HRESULT DataObject::QueryGetData(const FORMATETC* format) {
    if (!format) return E_INVALIDARG;
    if (!formats_.contains(format->cfFormat)) return DV_E_FORMATETC;
    if (format->ptd || format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (format->lindex != -1) return DV_E_LINDEX;
    // tymed is a bit mask, so a request allowing several media passes when HGLOBAL is among them.
    if ((format->tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
    return S_OK;
}

HRESULT DataObject::GetData(const FORMATETC* format, STGMEDIUM* medium) {
    if (!medium) return E_INVALIDARG;
    const HRESULT usable = QueryGetData(format);
    if (usable != S_OK) return usable;
    // Each call copies anew, so the stored bytes remain for later requests.
    const kernel::HGLOBAL block = kernel::GlobalFromBytes(formats_.at(format->cfFormat));
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

}  // namespace zx::shell
