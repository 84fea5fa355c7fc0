#include "imaging/bindings/dll_call.h"

#include <ffi.h>

#include <atomic>
#include <charconv>
#include <cstring>
#include <new>
#include <utility>

#include "platform/kernel/errors.h"
#include "platform/kernel/library.h"

namespace zx::imaging {
namespace {

constexpr std::string_view kDescriptions[] = {
    "DLL failed load",     "Function not found", "Too many parameters", "Too many parameters",
    "Unknown return type", "Invalid parameter",  "Invalid parameter",   "Ordinal not found",
};

// Every argument and integer result travels as one pointer-sized integer; pointers take the
// same registers and stack slots on x86-64, so one type describes them all.
ffi_type* const kPointerSized = &ffi_type_sint64;

std::atomic<std::size_t> g_liveEntries{0};

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The ordinal of "#N": N when it is a decimal number 1..65535, else 0, which no export has.
kernel::WORD ordinalOf(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFF) return 0;
    return kernel::WORD(value);
}

template <class Function>
void (*codeAddress(Function address))() {
    return reinterpret_cast<void (*)()>(address);
}

}  // namespace

DllCallError::DllCallError(Offset offset, std::string_view member)
    : number_(kObjectErrorBase + offset),
      source_("cDllCall." + std::string(member)),
      description_(kDescriptions[offset]) {}

// One callback entry point: a closure that foreign code calls with `params` pointer-sized
// arguments, and what it calls in turn.
struct cDllCall::CallbackEntry {
    ffi_closure* closure = nullptr;
    void* code = nullptr;  // the address foreign code calls
    ffi_cif entryCif{};    // how foreign code calls the entry
    ffi_cif targetCif{};   // how the entry calls the program (object and result slot included)
    std::array<ffi_type*, kMaxCallbackParams + 2> types{};
    std::intptr_t target = 0;
    const DllCallbackObject* object = nullptr;  // null for a plain function
    int params = 0;

    CallbackEntry() {
        types.fill(kPointerSized);
        closure = static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &code));
        if (!closure) throw std::bad_alloc();
        ++g_liveEntries;
    }
    ~CallbackEntry() {
        ffi_closure_free(closure);
        --g_liveEntries;
    }
    CallbackEntry(const CallbackEntry&) = delete;
    CallbackEntry& operator=(const CallbackEntry&) = delete;
};

namespace {

// What every entry point runs: the foreign caller's arguments are passed on unchanged to the
// program function, or to the method with the object in front and the result slot behind.
// noexcept: a program function that throws ends the program here rather than unwinding through
// C frames that know nothing of it.
void enterCallback(ffi_cif*, void* result, void** args, void* userData) noexcept {
    auto& entry = *static_cast<cDllCall::CallbackEntry*>(userData);
    std::array<void*, cDllCall::kMaxCallbackParams + 2> values{};
    auto self = reinterpret_cast<std::intptr_t>(entry.object);
    std::intptr_t slot = 0;
    std::intptr_t* slotAddress = &slot;
    int n = 0;
    if (entry.object) values[n++] = &self;
    for (int i = 0; i < entry.params; ++i)
        values[n++] = args[i];
    if (entry.object) values[n++] = &slotAddress;

    ffi_arg returned = 0;
    ffi_call(&entry.targetCif, codeAddress(entry.target), &returned, values.data());
    *static_cast<ffi_arg*>(result) = entry.object ? ffi_arg(slot) : returned;
}

// Describes an entry point and its target, then points the entry's closure at them. The entry
// keeps its closure, so its address stays what callers were given.
void prepareEntry(cDllCall::CallbackEntry& entry, std::intptr_t target,
                  const DllCallbackObject* object, int params, DllCallError::Offset failure,
                  std::string_view member) {
    ffi_cif entryCif{}, targetCif{};
    const unsigned targetParams = unsigned(object ? params + 2 : params);
    if (ffi_prep_cif(&entryCif, FFI_DEFAULT_ABI, unsigned(params), kPointerSized,
                     entry.types.data()) != FFI_OK ||
        ffi_prep_cif(&targetCif, FFI_DEFAULT_ABI, targetParams,
                     object ? &ffi_type_sint32 : kPointerSized, entry.types.data()) != FFI_OK)
        throw DllCallError(failure, member);
    entry.entryCif = entryCif;
    entry.targetCif = targetCif;
    entry.target = target;
    entry.object = object;
    entry.params = params;
    if (ffi_prep_closure_loc(entry.closure, &entry.entryCif, &enterCallback, &entry, entry.code) !=
        FFI_OK)
        throw DllCallError(failure, member);
}

}  // namespace

cDllCall::cDllCall() = default;

cDllCall::~cDllCall() {
    freeLibrary();
}

cDllCall::cDllCall(cDllCall&& other) noexcept
    : library_(std::exchange(other.library_, 0)),
      libraryName_(std::move(other.libraryName_)),
      functionName_(std::move(other.functionName_)),
      function_(std::exchange(other.function_, 0)),
      fastCall_(other.fastCall_),
      lastError_(other.lastError_),
      callbacks_(std::move(other.callbacks_)) {}

cDllCall& cDllCall::operator=(cDllCall&& other) noexcept {
    if (this != &other) {
        freeLibrary();
        library_ = std::exchange(other.library_, 0);
        libraryName_ = std::move(other.libraryName_);
        functionName_ = std::move(other.functionName_);
        function_ = std::exchange(other.function_, 0);
        fastCall_ = other.fastCall_;
        lastError_ = other.lastError_;
        callbacks_ = std::move(other.callbacks_);
    }
    return *this;
}

void cDllCall::freeLibrary() {
    if (library_) kernel::FreeLibrary(library_);
    library_ = 0;
    libraryName_.clear();
    functionName_.clear();
    function_ = 0;
}

DllValue cDllCall::CallFunc(std::string_view strDLL, std::int32_t ReturnType,
                            std::string_view strFunction, std::span<const DllArg> ParamLongs) {
    bool loaded = false;
    if (library_ == 0 || !sameNameIgnoringCase(strDLL, libraryName_)) {
        // The library in hand stays until the new one is there.
        const kernel::HMODULE module = kernel::LoadLibrary(strDLL);
        if (module == 0) throw DllCallError(DllCallError::DllFailedLoad, "CallFunc");
        freeLibrary();
        library_ = module;
        libraryName_ = strDLL;
        loaded = true;
    }

    if (loaded || function_ == 0 || strFunction != functionName_) {
        // Forget the old address first: it may belong to a library that is gone.
        function_ = 0;
        functionName_.clear();
        const kernel::FARPROC address =
            !strFunction.empty() && strFunction.front() == '#'
                ? kernel::GetProcAddressOrdinal(library_, ordinalOf(strFunction.substr(1)))
                : kernel::GetProcAddress(library_, strFunction);
        if (!address) throw DllCallError(DllCallError::FunctionNotFound, "CallFunc");
        function_ = reinterpret_cast<std::intptr_t>(address);
        functionName_ = strFunction;
    }

    if (ParamLongs.size() > std::size_t(kMaxParams))
        throw DllCallError(DllCallError::TooManyParametersFunc, "CallFunc");
    std::array<std::intptr_t, kMaxParams> block{};
    for (std::size_t i = 0; i < ParamLongs.size(); ++i)
        block[i] = ParamLongs[i].value();
    return CallCommon(ReturnType, function_, std::span(block.data(), ParamLongs.size()));
}

DllValue cDllCall::CallPointer(std::int32_t ReturnType, std::intptr_t fnAddress,
                               std::span<const DllArg> ParamLongs) {
    functionName_.clear();
    function_ = 0;
    if (ParamLongs.size() > std::size_t(kMaxParams))
        throw DllCallError(DllCallError::TooManyParametersPointer, "CallPointer");
    if (fnAddress == 0) throw DllCallError(DllCallError::FunctionNotFound, "CallPointer");
    std::array<std::intptr_t, kMaxParams> block{};
    for (std::size_t i = 0; i < ParamLongs.size(); ++i)
        block[i] = ParamLongs[i].value();
    return CallCommon(ReturnType, fnAddress, std::span(block.data(), ParamLongs.size()));
}

DllValue cDllCall::CallCommon(std::int32_t ReturnType, std::intptr_t target,
                              std::span<const std::intptr_t> block) {
    kernel::SetLastError(0);
    ffi_type* result = nullptr;
    switch (ReturnType) {
        case ReturnByte:
        case ReturnInteger:
        case ReturnLong:
        case ReturnCurrency:
            result = kPointerSized;
            break;
        case ReturnSingle:
            result = &ffi_type_float;
            break;
        case ReturnDouble:
            result = &ffi_type_double;
            break;
        case ReturnVoid:
            result = &ffi_type_void;
            break;
        default:
            throw DllCallError(DllCallError::UnknownReturnType, "CallCommon");
    }

    // One convention on x86-64: FastCall and the callee's own clean-up make no difference, and
    // the stack is the caller's to restore.
    std::array<ffi_type*, kMaxParams> types;
    types.fill(kPointerSized);
    std::array<void*, kMaxParams> values{};
    for (std::size_t i = 0; i < block.size(); ++i)
        values[i] = const_cast<std::intptr_t*>(&block[i]);
    ffi_cif cif{};
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, unsigned(block.size()), result, types.data()) != FFI_OK)
        throw DllCallError(DllCallError::UnknownReturnType, "CallCommon");

    // Large enough for any result libffi writes: a full register, a float or a double.
    alignas(8) unsigned char returned[sizeof(std::uint64_t)] = {};
    ffi_call(&cif, codeAddress(target), returned, values.data());
    lastError_ = kernel::GetLastError();

    std::int64_t integer = 0;
    std::memcpy(&integer, returned, sizeof integer);
    switch (ReturnType) {
        case ReturnByte:
            return DllValue(std::in_place_index<ReturnByte>, std::uint8_t(integer));
        case ReturnInteger:
            return DllValue(std::in_place_index<ReturnInteger>, std::int16_t(integer));
        case ReturnLong:
            return DllValue(std::in_place_index<ReturnLong>, std::intptr_t(integer));
        case ReturnCurrency:
            return DllValue(std::in_place_index<ReturnCurrency>, DllCurrency{integer});
        case ReturnSingle: {
            float value;
            std::memcpy(&value, returned, sizeof value);
            return DllValue(std::in_place_index<ReturnSingle>, value);
        }
        case ReturnDouble: {
            double value;
            std::memcpy(&value, returned, sizeof value);
            return DllValue(std::in_place_index<ReturnDouble>, value);
        }
        default:
            return DllValue(std::in_place_index<ReturnVoid>);
    }
}

cDllCall::CallbackEntry& cDllCall::entry(std::int32_t nIndex) {
    std::unique_ptr<CallbackEntry>& slot = callbacks_[std::size_t(nIndex - 1)];
    if (!slot) slot = std::make_unique<CallbackEntry>();
    return *slot;
}

std::intptr_t cDllCall::CallbackCdecl(std::intptr_t nModFuncAddr, std::int32_t nParams,
                                      std::int32_t nIndex) {
    if (nIndex < 1 || nIndex > kMaxCallbacks || nParams < 0 || nParams > kMaxCallbackParams ||
        nModFuncAddr == 0)
        throw DllCallError(DllCallError::InvalidParameterCdecl, "CallbackCdecl");
    CallbackEntry& e = entry(nIndex);
    prepareEntry(e, nModFuncAddr, nullptr, nParams, DllCallError::InvalidParameterCdecl,
                 "CallbackCdecl");
    return reinterpret_cast<std::intptr_t>(e.code);
}

std::intptr_t cDllCall::CallbackObj(std::int32_t objType, const DllCallbackObject* objCallback,
                                    std::int32_t nParams, std::int32_t nOrdinal, bool bCDECL,
                                    std::int32_t nIndex) {
    if (nIndex < 1 || nIndex > kMaxCallbacks || nParams < 0 || nParams > kMaxCallbackParams ||
        !objCallback || !objCallback->methods)
        throw DllCallError(DllCallError::InvalidParameterObj, "CallbackObj");

    constexpr std::int32_t kEntrySize = sizeof(DllCallbackMethod);
    if (objType < 0 || objType % kEntrySize != 0)
        throw DllCallError(DllCallError::OrdinalNotFound, "CallbackObj");
    // The object's own methods run from objType to the first null entry; the table gives no
    // length, so the look stops after kMaxMethods entries.
    const DllCallbackMethod* run = objCallback->methods + objType / kEntrySize;
    std::int32_t count = 0;
    while (count < kMaxMethods && run[count])
        ++count;
    if (count == kMaxMethods || nOrdinal < 1 || nOrdinal > count)
        throw DllCallError(DllCallError::OrdinalNotFound, "CallbackObj");
    const auto method = reinterpret_cast<std::intptr_t>(run[count - nOrdinal]);

    CallbackEntry& e = entry(nIndex);
    prepareEntry(e, method, objCallback, nParams, DllCallError::InvalidParameterObj, "CallbackObj");
    return reinterpret_cast<std::intptr_t>(e.code);
}

std::size_t LiveDllCallbackEntries() {
    return g_liveEntries;
}

}  // namespace zx::imaging
