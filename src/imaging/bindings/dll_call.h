// Calls into a library chosen at run time by its name, and entry points through which C code
// can call back into the program. The imaging library reaches zlib through it ("zlib1.dll" or
// "zlib.dll", see platform/kernel/library.h), so that a missing zlib is a failure the PNG code
// can trap instead of a program that does not start.
//
// How a call is made on this platform (x86-64):
// - Every argument and every integer result is pointer-sized (std::intptr_t). A call goes
//   through libffi with the default C convention; there is one convention on x86-64, so the
//   FastCall switch is kept as a property but changes nothing, and a callee can never leave the
//   stack unbalanced.
// - Callback entry points are libffi closures. libffi's closure allocator keeps code and data
//   apart, so no memory is ever both writable and executable.
// - Library names are UTF-8; the kernel finds a library by its soname or in the registry of our
//   own libraries, never in the working directory.
//
// Failures are thrown as DllCallError, whose number, source and description say what failed;
// the callers inside the imaging library trap them at their own step. Nothing here shows a
// message. Single-threaded, like the rest of the imaging library.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/kernel/types.h"

namespace zx::imaging {

static_assert(sizeof(std::intptr_t) == 8, "the call binding is written for 64-bit pointers");

// How the result of a call is read (the `ReturnType` argument). A value outside 0..6 is refused
// with "Unknown return type".
enum DllReturnType : std::int32_t {
    ReturnByte = 0,      // the low byte of the returned register
    ReturnInteger = 1,   // its low 16 bits, signed
    ReturnLong = 2,      // the whole pointer-sized register
    ReturnCurrency = 3,  // the 64-bit register read as a currency value
    ReturnSingle = 4,    // the float result
    ReturnDouble = 5,    // the double result
    ReturnVoid = 6,      // nothing
};

// A currency value: a 64-bit count of ten-thousandths.
struct DllCurrency {
    std::int64_t scaled = 0;
    double value() const { return double(scaled) / 10000.0; }
    friend bool operator==(DllCurrency, DllCurrency) = default;
};

// The result of a call; the alternative's index is the ReturnType it was read by, so
// std::get<ReturnLong>(result) is the std::intptr_t of a ReturnLong call.
//
// A C function whose result is a 32-bit int (zlib's compress2, uncompress...) leaves the upper
// half of the register undefined: read it as ReturnLong and narrow it with
// static_cast<std::int32_t> before looking at its sign. Functions returning uLong, size_t or a
// pointer (crc32, compressBound) fill the whole register.
using DllValue = std::variant<std::uint8_t, std::int16_t, std::intptr_t, DllCurrency, float, double,
                              std::monostate>;

// Number, source and description of a failure, as the callers of the binding report it.
class DllCallError : public std::exception {
  public:
    // The base of the numbers of the binding's errors (as a signed 32-bit value); a failure's
    // number is this plus the offset of the failure below.
    static constexpr std::int32_t kObjectErrorBase = std::int32_t(0x80040000u);
    enum Offset : std::int32_t {
        DllFailedLoad = 0,             // CallFunc
        FunctionNotFound = 1,          // CallFunc (and CallPointer with a null address)
        TooManyParametersFunc = 2,     // CallFunc
        TooManyParametersPointer = 3,  // CallPointer
        UnknownReturnType = 4,         // CallCommon
        InvalidParameterCdecl = 5,     // CallbackCdecl
        InvalidParameterObj = 6,       // CallbackObj
        OrdinalNotFound = 7,           // CallbackObj
    };

    // The description is the offset's own ("DLL failed load", "Function not found", "Too many
    // parameters", "Unknown return type", "Invalid parameter", "Ordinal not found").
    DllCallError(Offset offset, std::string_view member);

    std::int32_t Number() const { return number_; }
    Offset offset() const { return Offset(number_ - kObjectErrorBase); }
    // "cDllCall." followed by the member that failed.
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

  private:
    std::int32_t number_;
    std::string source_;
    std::string description_;
};

// One argument of a call, widened to a pointer-sized value: integers (signed ones sign-extend),
// nullptr, and pointers.
//
// Pointers to numbers other than bytes and 64-bit ones (int, unsigned, short, float...) are
// refused at compile time. A C function that writes through a pointer argument writes the width
// of its own type: zlib's compress2 and uncompress take `uLongf*`, 64 bits here, and handed the
// address of a 32-bit variable they would write 4 bytes past it. Keep lengths in std::uint64_t
// (or unsigned long) and pass their address; byte buffers, structures and 64-bit numbers pass as
// they are. An array of 32-bit numbers that the callee reads as such (qsort's base) goes as
// void*: the cast is the caller's promise that the widths match.
template <class T>
concept DllPointee = std::is_void_v<T> || std::is_function_v<T> || !std::is_arithmetic_v<T> ||
                     sizeof(T) == 1 || sizeof(T) == sizeof(std::intptr_t);

class DllArg {
  public:
    constexpr DllArg(std::nullptr_t) {}
    template <std::integral T>
    requires(!std::is_same_v<T, bool>) constexpr DllArg(T value)
        : value_(static_cast<std::intptr_t>(value)) {}
    template <class T>
    requires DllPointee<std::remove_cv_t<T>> DllArg(T* pointer)
        : value_(reinterpret_cast<std::intptr_t>(pointer)) {}

    constexpr std::intptr_t value() const { return value_; }

  private:
    std::intptr_t value_ = 0;
};

// The object model CallbackObj reads. An object starts with a pointer to its method table, an
// array of function addresses. The entries before byte offset `objType` belong to what the
// object is built on; its own methods follow from there, one after another, up to the first
// null entry, which must come within 511 entries. Each method is
//     std::int32_t method(void* self, std::intptr_t arg1, ..., std::intptr_t argN,
//                         std::intptr_t* result);
// it stores its result in *result (which starts at 0); the status it returns is not looked at.
using DllCallbackMethod = void (*)();
struct DllCallbackObject {
    const DllCallbackMethod* methods = nullptr;
};

class cDllCall {
  public:
    // Most arguments of one call, and most callback entry points of one instance.
    static constexpr int kMaxParams = 16;
    static constexpr int kMaxCallbacks = 60;
    // Most arguments of a callback entry point, and most methods CallbackObj looks at.
    static constexpr int kMaxCallbackParams = 60;
    static constexpr int kMaxMethods = 511;

    cDllCall();
    ~cDllCall();
    cDllCall(cDllCall&&) noexcept;
    cDllCall& operator=(cDllCall&&) noexcept;
    cDllCall(const cDllCall&) = delete;
    cDllCall& operator=(const cDllCall&) = delete;

    // Calls `strFunction` of the library `strDLL` with the arguments in their order. The
    // library is loaded when its name (ignoring case) differs from the last one's, which is then
    // freed; the function is looked up when its name differs from the last one's or the library
    // changed. "#N" names the export with ordinal N (only our own libraries export by ordinal).
    // Throws "DLL failed load" (the last library stays loaded), "Function not found", "Too many
    // parameters" for more than 16 arguments and "Unknown return type".
    DllValue CallFunc(std::string_view strDLL, std::int32_t ReturnType,
                      std::string_view strFunction, std::span<const DllArg> ParamLongs);
    DllValue CallFunc(std::string_view strDLL, std::int32_t ReturnType,
                      std::string_view strFunction, std::initializer_list<DllArg> ParamLongs) {
        return CallFunc(strDLL, ReturnType, strFunction,
                        std::span<const DllArg>(ParamLongs.begin(), ParamLongs.size()));
    }

    // Calls the function at `fnAddress`; the next CallFunc looks its function up again. A null
    // address throws "Function not found".
    DllValue CallPointer(std::int32_t ReturnType, std::intptr_t fnAddress,
                         std::span<const DllArg> ParamLongs);
    DllValue CallPointer(std::int32_t ReturnType, std::intptr_t fnAddress,
                         std::initializer_list<DllArg> ParamLongs) {
        return CallPointer(ReturnType, fnAddress,
                           std::span<const DllArg>(ParamLongs.begin(), ParamLongs.size()));
    }

    // Kept for callers that set it; x86-64 has one calling convention, so it changes nothing.
    bool FastCall() const { return fastCall_; }
    void FastCall(bool value) { fastCall_ = value; }

    // The kernel's last error as the last call that was made left it (0 when it set none).
    kernel::DWORD LastError() const { return lastError_; }

    // Makes callback entry point `nIndex` (1..60): C code calls it with `nParams` (0..60)
    // pointer-sized arguments, it calls the program function at `nModFuncAddr`,
    //     std::intptr_t function(std::intptr_t arg1, ..., std::intptr_t argN),
    // with the same arguments and returns its result. Returns the entry's address. Making the
    // same index again keeps the address and changes what it calls (not from inside a call to
    // that entry). Entries live as long as the instance. Throws "Invalid parameter" for an
    // index or count out of range or a null address.
    //
    // A C caller that passes a 32-bit int leaves the upper half of that argument undefined; the
    // program function narrows such arguments itself. Program functions must not throw.
    std::intptr_t CallbackCdecl(std::intptr_t nModFuncAddr, std::int32_t nParams,
                                std::int32_t nIndex = 1);

    // Like CallbackCdecl, but the entry calls a method of `objCallback` (see DllCallbackObject):
    // the `nOrdinal`-th of its own methods counted from the last (1 = the last one). `bCDECL`
    // is kept for callers that pass it and changes nothing on x86-64 (the caller always removes
    // the arguments). Throws "Invalid parameter" for an index or count out of range or a null
    // object or table, "Ordinal not found" when `objType` is not an entry boundary, the run of
    // methods is longer than 511 or shorter than `nOrdinal`.
    std::intptr_t CallbackObj(std::int32_t objType, const DllCallbackObject* objCallback,
                              std::int32_t nParams, std::int32_t nOrdinal = 1, bool bCDECL = false,
                              std::int32_t nIndex = 1);

    // The library loaded last (0 when none), for tests and diagnostics.
    kernel::HMODULE LibraryHandle() const { return library_; }

    struct CallbackEntry;

  private:
    DllValue CallCommon(std::int32_t ReturnType, std::intptr_t target,
                        std::span<const std::intptr_t> block);
    void freeLibrary();
    CallbackEntry& entry(std::int32_t nIndex);

    kernel::HMODULE library_ = 0;
    std::string libraryName_;
    std::string functionName_;
    std::intptr_t function_ = 0;
    bool fastCall_ = false;
    kernel::DWORD lastError_ = 0;
    std::array<std::unique_ptr<CallbackEntry>, kMaxCallbacks> callbacks_;
};

// Callback entry points alive in this process, for tests that check every one is released.
std::size_t LiveDllCallbackEntries();

}  // namespace zx::imaging
