// The toolkit's drag-and-drop data object: what a drop onto one of the program's windows
// carries. It offers data by clipboard format, keeps the dropped file names in `Files`
// (8-bit names, as the toolkit hands them out) and exposes the OLE data object behind it, from
// which the exact wide names can be read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/global_memory.h"
#include "platform/kernel/types.h"

namespace zx::shell {

using kernel::DWORD;
using kernel::LONG;
using kernel::UINT;
using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT DV_E_FORMATETC = HRESULT(0x80040064u);
constexpr HRESULT DV_E_TYMED = HRESULT(0x80040069u);
constexpr HRESULT DV_E_DVASPECT = HRESULT(0x8004006Bu);
constexpr HRESULT DV_E_LINDEX = HRESULT(0x80040068u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;

struct FORMATETC {
    UINT cfFormat = 0;
    const void* ptd = nullptr;  // target device; only "none" is offered
    DWORD dwAspect = DVASPECT_CONTENT;
    LONG lindex = -1;
    DWORD tymed = TYMED_HGLOBAL;
};

struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    kernel::HGLOBAL hGlobal = 0;
    const void* pUnkForRelease = nullptr;  // always null here: the receiver frees the block
};

// The OLE data object: data by format, each request answered with a new global memory block
// that belongs to the caller (ReleaseStgMedium frees it).
class IDataObject {
  public:
    virtual ~IDataObject() = default;
    virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT QueryGetData(const FORMATETC* format) = 0;
};

// Frees the medium's block and empties it.
void ReleaseStgMedium(STGMEDIUM* medium);

// The toolkit's list of dropped file names; Item and Add count from 1.
class DataObjectFiles {
  public:
    int Count() const { return int(names_.size()); }
    // "" for an index outside 1..Count.
    std::string Item(int index) const;
    void Clear() { names_.clear(); }
    // Inserts at `index` (1..Count + 1); any other index appends.
    void Add(std::string_view name, int index = 0);

  private:
    std::vector<std::string> names_;
};

class DataObject final : public IDataObject {
  public:
    DataObjectFiles Files;

    // Offers `bytes` under `format`, replacing what was offered under it.
    void SetData(UINT format, std::vector<std::uint8_t> bytes);
    bool GetFormat(UINT format) const { return formats_.contains(format); }
    // The OLE object behind the toolkit's; null when a drop came without one.
    IDataObject* Object() { return this; }

    // Only content aspect, no target device, index -1 and TYMED_HGLOBAL are served.
    HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(const FORMATETC* format) override;

  private:
    std::map<UINT, std::vector<std::uint8_t>> formats_;
};

}  // namespace zx::shell
