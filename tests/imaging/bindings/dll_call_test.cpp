/*
 * Tests cDllCall, which loads a library by name, resolves an export by name or by "#ordinal", and
 * calls it with up to sixteen DllArg values, reading the result into a DllValue chosen by the
 * return type. The fixture registers a fake library whose functions record their arguments or
 * return chosen bit patterns, and checks in TearDown that no module stayed loaded and no callback
 * entry stayed alive. Failures are thrown as DllCallError, whose number, offset, source and
 * description expectError checks. Callback entries from CallbackCdecl and CallbackObj are
 * addresses that foreign code, here Invoke and qsort, can call back into the program.
 */
#include "imaging/bindings/dll_call.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/errors.h"
#include "platform/kernel/library.h"

namespace zx::imaging {
namespace {

using kernel::FARPROC;
using std::intptr_t;

// A length that zlib writes through must be as wide as its uLongf; narrower ones do not compile.
static_assert(sizeof(uLongf) == sizeof(std::uint64_t));
// The argument type refuses pointers to narrower integers or floats, and refuses bool and double,
// while 64-bit length pointers, byte and char pointers, void*, struct pointers and nullptr pass.
static_assert(!std::is_convertible_v<std::uint32_t*, DllArg>);
static_assert(!std::is_convertible_v<int*, DllArg>);
static_assert(!std::is_convertible_v<const unsigned*, DllArg>);
static_assert(!std::is_convertible_v<std::int16_t*, DllArg>);
static_assert(!std::is_convertible_v<float*, DllArg>);
static_assert(!std::is_convertible_v<bool, DllArg>);
static_assert(!std::is_convertible_v<double, DllArg>);
static_assert(std::is_convertible_v<uLongf*, DllArg>);
static_assert(std::is_convertible_v<std::uint64_t*, DllArg>);
static_assert(std::is_convertible_v<const Bytef*, DllArg>);
static_assert(std::is_convertible_v<const char*, DllArg>);
static_assert(std::is_convertible_v<void*, DllArg>);
static_assert(std::is_convertible_v<z_stream*, DllArg>);
static_assert(std::is_convertible_v<std::nullptr_t, DllArg>);

// ---- A library of our own, registered under a name, for what zlib cannot show ----

constexpr const char* kFake = "callfake.dll";
// Tests fill this with 0x55 before a call, so a first slot still at 0x55 proves nothing was
// called.
std::array<intptr_t, 16> g_seen{};

// Stores all sixteen arguments in order and returns the count, so one call checks both ordering
// and the result.
intptr_t weigh(intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
               intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11,
               intptr_t a12, intptr_t a13, intptr_t a14, intptr_t a15) {
    g_seen = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15};
    return 16;
}
intptr_t wide() {
    // Every byte differs, so each narrowing is visible: 0xEF as a byte, 0xCDEF or -12817 as a
    // signed 16-bit value.
    return intptr_t(0x0123456789ABCDEF);
}
intptr_t minusTwo() {
    // A small negative whose low byte is 0xFE and which stays -2 at every signed width.
    return -2;
}
// Half and Third return floating values, which ReturnSingle and ReturnDouble must read as such
// rather than as integers.
float half() {
    return 0.5f;
}
double third() {
    return 1.0 / 3.0;
}
// Leaves its argument as the thread's last error, which LastError must report after the call.
intptr_t fail(intptr_t code) {
    kernel::SetLastError(kernel::DWORD(code));
    return 0;
}
// Calls back with eight arguments, two more than x86-64 passes in registers.
using Eight = intptr_t (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                           intptr_t);
// Registered as ordinal 3; calls the entry with base + 1 to base + 8 and adds 1000, so the result
// carries the callback's own result.
intptr_t invoke(intptr_t callback, intptr_t base) {
    return reinterpret_cast<Eight>(callback)(base + 1, base + 2, base + 3, base + 4, base + 5,
                                             base + 6, base + 7, base + 8) +
           1000;
}

std::array<intptr_t, 8> g_callbackArgs{};
// Keeps all eight arguments and returns the first plus the last: with base 100 that is 101 + 108.
intptr_t collect(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f, intptr_t g,
                 intptr_t h) {
    g_callbackArgs = {a, b, c, d, e, f, g, h};
    return a + h;
}
// Depends only on its first argument, to tell which function an entry now calls.
intptr_t negate(intptr_t a, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
    return -a;
}

// Function addresses as FARPROC for registering exports, and below as intptr_t for CallPointer and
// callback arguments.
template <class F>
FARPROC proc(F* f) {
    return reinterpret_cast<FARPROC>(f);
}

template <class F>
intptr_t address(F* f) {
    return reinterpret_cast<intptr_t>(f);
}

class DllCall : public testing::Test {
  protected:
    void SetUp() override {
        // Each export gets a name, an ordinal and an address; "#5" therefore reaches Weigh and
        // "#3" Invoke.
        kernel::RegisterLibrary(kFake, {{"Weigh", 5, proc(&weigh)},
                                        {"Wide", 6, proc(&wide)},
                                        {"MinusTwo", 7, proc(&minusTwo)},
                                        {"Half", 8, proc(&half)},
                                        {"Third", 9, proc(&third)},
                                        {"Fail", 10, proc(&fail)},
                                        {"Invoke", 3, proc(&invoke)}});
        // Taken after registration, so any module a test loads and keeps is counted against it.
        before_ = kernel::LoadedModuleCount();
    }
    void TearDown() override {
        EXPECT_EQ(kernel::LoadedModuleCount(), before_) << "a library was left loaded";
        EXPECT_EQ(LiveDllCallbackEntries(), 0u) << "a callback entry was left alive";
        kernel::UnregisterLibrary(kFake);
    }
    std::size_t before_ = 0;
};

// Runs `call` and checks it throws the error with that offset, member and description.
void expectError(const std::function<void()>& call, DllCallError::Offset offset,
                 const std::string& member, const std::string& description) {
    // A call that returns normally is a failure; an exception of another type leaves the test.
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const DllCallError& e) {
        // The number is 0x80040000 plus the offset, read as a signed 32-bit value.
        EXPECT_EQ(e.Number(), std::int32_t(0x80040000u) + offset);
        EXPECT_EQ(e.offset(), offset);
        EXPECT_EQ(e.Source(), "cDllCall." + member);
        EXPECT_EQ(e.Description(), description);
    }
}

intptr_t crcOf(cDllCall& dll, const char* library, const std::string& text) {
    // crc32(0, data, length); std::get throws if the result is not held as ReturnLong.
    return std::get<ReturnLong>(
        dll.CallFunc(library, ReturnLong, "crc32", {0, text.data(), text.size()}));
}

// ---- zlib ----

TEST_F(DllCall, Crc32ThroughZlibLoadsTheLibraryOnce) {
    cDllCall dll;
    // 0xCBF43926 is the standard CRC-32 check value for "123456789".
    EXPECT_EQ(crcOf(dll, "zlib1.dll", "123456789"), 0xCBF43926);
    const kernel::HMODULE loaded = dll.LibraryHandle();
    ASSERT_NE(loaded, 0u);
    EXPECT_EQ(kernel::LoadedModuleCount(), before_ + 1);

    // Loading again would now fail: the second call must use the library it holds.
    kernel::SetLibraryEnabled("zlib1.dll", false);
    // With loading disabled this only passes if the held library is reused, and the upper-case
    // name still matches it.
    EXPECT_EQ(crcOf(dll, "ZLIB1.DLL", "123456789"), 0xCBF43926) << "names compare ignoring case";
    // An empty input leaves the initial CRC of 0 unchanged.
    EXPECT_EQ(crcOf(dll, "zlib1.dll", ""), 0);
    EXPECT_EQ(dll.LibraryHandle(), loaded);
    EXPECT_EQ(dll.LastError(), 0u);
    // Re-enabled so later tests can load zlib again.
    kernel::SetLibraryEnabled("zlib1.dll", true);
}

TEST_F(DllCall, CompressAndUncompressAMebibyte) {
    // Text-like bytes with noise, so the stream has both matches and literals.
    std::vector<Bytef> data(1 << 20);
    // A linear congruential sequence: about one byte in sixteen, where the top four bits are zero,
    // is noise, the rest repeat the 15-character text.
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < data.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        data[i] = (seed >> 28) == 0 ? Bytef(seed >> 16) : Bytef("zentrix button "[i % 15]);
    }

    cDllCall dll;
    const auto bound = uLong(
        std::get<ReturnLong>(dll.CallFunc("zlib.dll", ReturnLong, "compressBound", {data.size()})));
    // The bound reached through the library must match zlib linked directly.
    EXPECT_EQ(bound, compressBound(data.size()));
    std::vector<Bytef> packed(bound);
    // In and out: the buffer's capacity goes in, the packed length comes back through the pointer.
    uLongf packedSize = bound;
    const auto packResult = dll.CallFunc("zlib.dll", ReturnLong, "compress2",
                                         {packed.data(), &packedSize, data.data(), data.size(), 9});
    ASSERT_EQ(std::int32_t(std::get<ReturnLong>(packResult)), Z_OK);
    ASSERT_GT(packedSize, 0u);
    ASSERT_LT(packedSize, data.size() / 2);

    // Sixteen spare bytes preset to 0xAA catch any write past the given length.
    std::vector<Bytef> unpacked(data.size() + 16, 0xAA);
    uLongf unpackedSize = data.size();
    const auto unpackResult =
        dll.CallFunc("zlib.dll", ReturnLong, "uncompress",
                     {unpacked.data(), &unpackedSize, packed.data(), packedSize});
    ASSERT_EQ(std::int32_t(std::get<ReturnLong>(unpackResult)), Z_OK);
    ASSERT_EQ(unpackedSize, data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), unpacked.begin()));
    EXPECT_EQ(unpacked[data.size()], 0xAA) << "nothing written past the length given";

    // A short buffer: zlib's negative status survives the pointer-sized result once narrowed.
    uLongf shortSize = 1000;
    const auto shortResult = dll.CallFunc("zlib.dll", ReturnLong, "uncompress",
                                          {unpacked.data(), &shortSize, packed.data(), packedSize});
    // Z_BUF_ERROR is negative, so this only holds if the low 32 bits are read back as signed.
    EXPECT_EQ(std::int32_t(std::get<ReturnLong>(shortResult)), Z_BUF_ERROR);
}

TEST_F(DllCall, MissingLibraryAndMissingExports) {
    cDllCall dll;
    const std::string kCallFunc = "CallFunc";
    // An unknown name, a path-prefixed name, a name that is not a DLL and the empty string all
    // fail to load, set ERROR_MOD_NOT_FOUND and leave no library held.
    for (const char* name : {"nosuch.dll", "./zlib1.dll", "libz.so.1", ""}) {
        SCOPED_TRACE(name);
        expectError([&] { dll.CallFunc(name, ReturnLong, "crc32", {}); },
                    DllCallError::DllFailedLoad, kCallFunc, "DLL failed load");
        EXPECT_EQ(kernel::GetLastError(), kernel::ERROR_MOD_NOT_FOUND);
        EXPECT_EQ(dll.LibraryHandle(), 0u);
    }

    // Exports: zlib has none by ordinal; ours have them, but only as whole decimal numbers.
    for (const char* function : {"no_such_function", "CRC32", "malloc", "", "#1"}) {
        SCOPED_TRACE(function);
        expectError([&] { dll.CallFunc("zlib1.dll", ReturnLong, function, {}); },
                    DllCallError::FunctionNotFound, kCallFunc, "Function not found");
        EXPECT_EQ(kernel::GetLastError(), kernel::ERROR_PROC_NOT_FOUND);
    }
    // Refused ordinals: no digits, 0 and 4 unregistered, a non-digit, a trailing space, 65541
    // (which cut to 16 bits would be 5), and a lower-case name.
    for (const char* function : {"#", "#0", "#4", "#x5", "#5 ", "#65541", "weigh"}) {
        SCOPED_TRACE(function);
        expectError([&] { dll.CallFunc(kFake, ReturnVoid, function, {}); },
                    DllCallError::FunctionNotFound, kCallFunc, "Function not found");
    }

    // A library that fails to load leaves the one in hand loaded and in use.
    EXPECT_EQ(crcOf(dll, "zlib1.dll", "a"), 0xE8B7BE43);
    kernel::SetLibraryEnabled("zlib1.dll", false);
    expectError([&] { dll.CallFunc("nosuch.dll", ReturnLong, "crc32", {}); },
                DllCallError::DllFailedLoad, kCallFunc, "DLL failed load");
    EXPECT_EQ(dll.LastError(), 0u) << "no call was made";
    // Zlib stays loaded and in use even though loading it anew is now disabled.
    EXPECT_EQ(crcOf(dll, "zlib1.dll", "a"), 0xE8B7BE43);
    kernel::SetLibraryEnabled("zlib1.dll", true);
}

// ---- Arguments, results, the last error ----

TEST_F(DllCall, SixteenArgumentsArriveInOrderAndSeventeenAreRefused) {
    cDllCall dll;
    std::uint64_t slot = 0;
    // Mixed widths and signs: -1 and int8 -3 sign-extend, 0xFFFFFFFFu zero-extends, a pointer
    // passes its address and nullptr passes 0.
    const std::vector<DllArg> args = {-1,
                                      0xFFFFFFFFu,
                                      INT64_MIN,
                                      INT64_MAX,
                                      std::int8_t(-3),
                                      std::uint16_t(65535),
                                      &slot,
                                      nullptr,
                                      8,
                                      9,
                                      10,
                                      11,
                                      12,
                                      13,
                                      14,
                                      -15};
    const std::array<intptr_t, 16> expected = {
        -1, 0xFFFFFFFF, INT64_MIN, INT64_MAX, -3, 65535, address(&slot), 0, 8, 9,
        10, 11,         12,        13,        14, -15};

    // Resolved by name and by ordinal, the same export must receive the same arguments.
    for (const char* function : {"Weigh", "#5"}) {
        SCOPED_TRACE(function);
        g_seen.fill(0x55);
        EXPECT_EQ(std::get<ReturnLong>(dll.CallFunc(kFake, ReturnLong, function, args)), 16);
        EXPECT_EQ(g_seen, expected);
    }
    g_seen.fill(0x55);
    // CallPointer calls an address directly, with no library involved.
    EXPECT_EQ(std::get<ReturnLong>(dll.CallPointer(ReturnLong, address(&weigh), args)), 16);
    EXPECT_EQ(g_seen, expected);

    std::vector<DllArg> seventeen(args);
    seventeen.push_back(17);
    g_seen.fill(0x55);
    // The seventeenth argument is refused before any call, with a different offset for each entry
    // point.
    expectError([&] { dll.CallFunc(kFake, ReturnLong, "Weigh", seventeen); },
                DllCallError::TooManyParametersFunc, "CallFunc", "Too many parameters");
    expectError([&] { dll.CallPointer(ReturnLong, address(&weigh), seventeen); },
                DllCallError::TooManyParametersPointer, "CallPointer", "Too many parameters");
    // A null address counts as a function not found, reported from CallPointer.
    expectError([&] { dll.CallPointer(ReturnLong, 0, {}); }, DllCallError::FunctionNotFound,
                "CallPointer", "Function not found");
    EXPECT_EQ(g_seen[0], 0x55) << "nothing was called";
}

TEST_F(DllCall, ResultsAreReadByTheirReturnType) {
    struct Case {
        const char* function;
        std::int32_t type;
        DllValue expected;
    };
    // Byte keeps the low 8 bits, Integer the low 16 as signed, Long all 64; Currency holds the raw
    // 64-bit value, scaled by 10000 only in value(); Void gives monostate.
    const Case cases[] = {
        {"Wide", ReturnByte, DllValue(std::in_place_index<ReturnByte>, 0xEF)},
        {"Wide", ReturnInteger, DllValue(std::in_place_index<ReturnInteger>, -12817)},
        {"Wide", ReturnLong, DllValue(std::in_place_index<ReturnLong>, 0x0123456789ABCDEF)},
        {"Wide", ReturnCurrency, DllValue(DllCurrency{0x0123456789ABCDEF})},
        {"MinusTwo", ReturnByte, DllValue(std::in_place_index<ReturnByte>, 0xFE)},
        {"MinusTwo", ReturnInteger, DllValue(std::in_place_index<ReturnInteger>, -2)},
        {"MinusTwo", ReturnLong, DllValue(std::in_place_index<ReturnLong>, -2)},
        {"MinusTwo", ReturnCurrency, DllValue(DllCurrency{-2})},
        {"Half", ReturnSingle, DllValue(0.5f)},
        {"Third", ReturnDouble, DllValue(1.0 / 3.0)},
        {"Wide", ReturnVoid, DllValue(std::monostate{})},
    };
    cDllCall dll;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " as " + std::to_string(c.type));
        const DllValue result = dll.CallFunc(kFake, c.type, c.function, {});
        // The return-type constants are the variant's indices, so the held alternative matches the
        // requested type.
        EXPECT_EQ(result.index(), std::size_t(c.type));
        EXPECT_TRUE(result == c.expected);
    }
    EXPECT_DOUBLE_EQ(DllCurrency{-123456}.value(), -12.3456);

    // The FastCall switch is kept but x86-64 has one convention: the same results either way.
    dll.FastCall(true);
    EXPECT_TRUE(dll.FastCall());
    EXPECT_EQ(std::get<ReturnLong>(dll.CallFunc(kFake, ReturnLong, "Wide", {})),
              0x0123456789ABCDEF);
}

TEST_F(DllCall, AnUnknownReturnTypeIsRefusedAfterLoadingAndResolving) {
    // 7 and -1 are not return types; the library is loaded and the function resolved before the
    // type is refused, and the error comes from CallCommon for both entry points.
    for (const std::int32_t type : {7, -1}) {
        SCOPED_TRACE(type);
        cDllCall dll;
        // Set beforehand so the 0 read afterwards shows the call cleared it.
        kernel::SetLastError(99);
        g_seen.fill(0x55);
        expectError([&] { dll.CallFunc(kFake, type, "Weigh", {1}); },
                    DllCallError::UnknownReturnType, "CallCommon", "Unknown return type");
        EXPECT_NE(dll.LibraryHandle(), 0u) << "the library was loaded";
        EXPECT_EQ(kernel::GetLastError(), 0u) << "the call had cleared the last error";
        EXPECT_EQ(g_seen[0], 0x55) << "nothing was called";
        expectError([&] { dll.CallPointer(type, address(&weigh), {}); },
                    DllCallError::UnknownReturnType, "CallCommon", "Unknown return type");
    }
}

TEST_F(DllCall, LastErrorIsWhatTheCalledFunctionLeft) {
    cDllCall dll;
    EXPECT_EQ(dll.LastError(), 0u);
    // The error Fail leaves is kept.
    dll.CallFunc(kFake, ReturnLong, "Fail", {1234});
    EXPECT_EQ(dll.LastError(), 1234u);
    kernel::SetLastError(77);
    dll.CallFunc(kFake, ReturnLong, "Wide", {});
    EXPECT_EQ(dll.LastError(), 0u) << "cleared before the call, and the function set none";
    // CallPointer captures the last error in the same way.
    dll.CallPointer(ReturnVoid, address(&fail), {5});
    EXPECT_EQ(dll.LastError(), 5u);
}

TEST_F(DllCall, OneLibraryAtATime) {
    {
        cDllCall dll;
        // Loading the fake library frees zlib: only one extra module is left.
        crcOf(dll, "zlib1.dll", "x");
        dll.CallFunc(kFake, ReturnLong, "Wide", {});
        EXPECT_EQ(kernel::LoadedModuleCount(), before_ + 1) << "zlib was freed";

        // A function name resolved in one library is looked up again in the next.
        dll.CallFunc("zlib.dll", ReturnLong, "zlibVersion", {});
        expectError([&] { dll.CallFunc(kFake, ReturnLong, "zlibVersion", {}); },
                    DllCallError::FunctionNotFound, "CallFunc", "Function not found");

        // Moving hands the library and the callback entries over, to be freed once.
        const intptr_t entry = dll.CallbackCdecl(address(&collect), 8, 9);
        cDllCall moved(std::move(dll));
        // The moved-from instance holds no library; the count and the single live entry show
        // nothing was freed or copied.
        EXPECT_EQ(dll.LibraryHandle(), 0u);
        EXPECT_EQ(kernel::LoadedModuleCount(), before_ + 1);
        EXPECT_EQ(LiveDllCallbackEntries(), 1u);
        cDllCall assigned;
        // This instance loads a library of its own before the move is assigned over it; the module
        // count stays at one extra.
        assigned.CallFunc(kFake, ReturnLong, "Wide", {});
        assigned = std::move(moved);
        EXPECT_EQ(kernel::LoadedModuleCount(), before_ + 1);
        // The entry moved in still works: Invoke with base 0 calls collect with 1 to 8, giving 1 +
        // 8, plus 1000.
        EXPECT_EQ(std::get<ReturnLong>(assigned.CallFunc(kFake, ReturnLong, "Invoke", {entry, 0})),
                  1 + 8 + 1000);
    }
    // The fixture checks that the last instance freed what it held.
}

// ---- Callbacks ----

TEST_F(DllCall, ACallbackEntryPassesCArgumentsToTheProgram) {
    cDllCall dll;
    // Without an index the entry takes slot 1, as the call with index 1 below returns the same
    // address.
    const intptr_t entry = dll.CallbackCdecl(address(&collect), 8);
    ASSERT_NE(entry, 0);
    g_callbackArgs.fill(0);
    const auto result = dll.CallFunc(kFake, ReturnLong, "#3", {entry, 100});
    // Base 100 gives collect 101 to 108; it returns 101 + 108 and Invoke adds 1000.
    EXPECT_EQ(std::get<ReturnLong>(result), 101 + 108 + 1000);
    EXPECT_EQ(g_callbackArgs, (std::array<intptr_t, 8>{101, 102, 103, 104, 105, 106, 107, 108}));

    // The same index again keeps its address and calls the new function; others are apart.
    EXPECT_EQ(dll.CallbackCdecl(address(&negate), 8, 1), entry);
    EXPECT_EQ(std::get<ReturnLong>(dll.CallFunc(kFake, ReturnLong, "Invoke", {entry, 100})),
              -101 + 1000);
    // Slot 60 is a separate entry, so two are now live.
    const intptr_t last = dll.CallbackCdecl(address(&collect), 8, 60);
    EXPECT_NE(last, entry);
    EXPECT_EQ(LiveDllCallbackEntries(), 2u);
    EXPECT_EQ(std::get<ReturnLong>(dll.CallFunc(kFake, ReturnLong, "Invoke", {last, 0})),
              1 + 8 + 1000);
}

const std::vector<int>* g_sorting = nullptr;
int g_comparisons = 0;
// Checks that each argument points at a whole int inside the array being sorted, then compares
// without subtracting, since the array holds both INT_MIN and INT_MAX, whose difference would
// overflow.
intptr_t compareInts(intptr_t a, intptr_t b) {
    // qsort hands over addresses of elements of the array being sorted.
    const auto inside = [](intptr_t p) {
        const auto* begin = g_sorting->data();
        return p >= address(begin) && p < address(begin + g_sorting->size()) &&
               (p - address(begin)) % intptr_t(sizeof(int)) == 0;
    };
    if (!inside(a) || !inside(b)) ADD_FAILURE() << "an argument outside the array";
    ++g_comparisons;
    const int x = *reinterpret_cast<const int*>(a), y = *reinterpret_cast<const int*>(b);
    return (x > y) - (x < y);
}

TEST_F(DllCall, QsortFromTheCLibrarySortsThroughACallback) {
    std::vector<int> numbers = {42, -7, 1000, 0, 3, 3, -2147483647 - 1, 2147483647, 19, -1};
    g_sorting = &numbers;
    g_comparisons = 0;
    cDllCall dll;
    // Two arguments, as qsort's comparator takes, in slot 7.
    const intptr_t comparator = dll.CallbackCdecl(address(&compareInts), 2, 7);
    dll.CallPointer(ReturnVoid, address(&std::qsort),
                    {static_cast<void*>(numbers.data()), numbers.size(), sizeof(int), comparator});
    EXPECT_GT(g_comparisons, 0);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(numbers.front(), -2147483647 - 1);
    // Cleared so a stray later call to compareInts cannot read the vector once it is gone.
    g_sorting = nullptr;
}

// An object in the layout CallbackObj reads: two inherited methods, then its own.
struct Counter {
    // The header leads, so its address is also the object's, which the methods receive as self.
    DllCallbackObject header;
    intptr_t bias;
};
// Every method takes self, eight arguments and a result pointer; the value written there is what
// the entry returns, and the return value is a status.
std::int32_t inherited(void*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                       intptr_t, intptr_t* result) {
    *result = -999;
    return 0;
}
// With Invoke at base 0 the arguments are 1 to 8, so the sum is bias + 36.
std::int32_t sum(void* self, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f,
                 intptr_t g, intptr_t h, intptr_t* result) {
    *result = static_cast<Counter*>(self)->bias + a + b + c + d + e + f + g + h;
    return 0;
}
// bias * 1000 + h gives 5008 for bias 5.
std::int32_t last(void* self, intptr_t a, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t, intptr_t h, intptr_t* result) {
    *result = static_cast<Counter*>(self)->bias * 1000 + h;
    return 1;  // a status, not the result
}
// Two inherited methods, then Counter's own, ended by a null entry that bounds the run of methods.
const DllCallbackMethod kCounterMethods[] = {reinterpret_cast<DllCallbackMethod>(&inherited),
                                             reinterpret_cast<DllCallbackMethod>(&inherited),
                                             reinterpret_cast<DllCallbackMethod>(&sum),
                                             reinterpret_cast<DllCallbackMethod>(&last), nullptr};
// The byte offset just past the two inherited entries, where the own methods begin.
constexpr std::int32_t kOwnMethods = 2 * sizeof(DllCallbackMethod);

TEST_F(DllCall, AnObjectCallbackCallsTheMethodCountedFromTheEnd) {
    Counter counter{{kCounterMethods}, 5};
    cDllCall dll;
    // With no ordinal the last method of the run from that offset is used: last, giving 5000 + 8,
    // plus 1000.
    const intptr_t lastEntry = dll.CallbackObj(kOwnMethods, &counter.header, 8);
    EXPECT_EQ(std::get<ReturnLong>(dll.CallFunc(kFake, ReturnLong, "Invoke", {lastEntry, 0})),
              5000 + 8 + 1000);
    // Ordinal 2 counts back from the end of the own run to sum: 5 + 36, plus 1000; slot 2 keeps
    // the entry apart from the one above.
    const intptr_t sumEntry = dll.CallbackObj(kOwnMethods, &counter.header, 8, 2, true, 2);
    EXPECT_EQ(std::get<ReturnLong>(dll.CallFunc(kFake, ReturnLong, "Invoke", {sumEntry, 0})),
              5 + 36 + 1000);
    // Counted from the start of the table, the inherited methods are part of the run.
    const intptr_t whole = dll.CallbackObj(0, &counter.header, 8, 4, false, 3);
    EXPECT_EQ(std::get<ReturnLong>(dll.CallFunc(kFake, ReturnLong, "Invoke", {whole, 0})),
              -999 + 1000);
}

TEST_F(DllCall, CallbackArgumentsAreChecked) {
    Counter counter{{kCounterMethods}, 0};
    // A null method table.
    Counter empty{{nullptr}, 0};
    // A run of 600 methods before the null end, too long to be accepted.
    std::vector<DllCallbackMethod> endless(600, kCounterMethods[2]);
    endless.push_back(nullptr);
    Counter tooMany{{endless.data()}, 0};
    const intptr_t fn = address(&collect);
    const DllCallbackObject* obj = &counter.header;

    struct Case {
        const char* what;
        std::function<void(cDllCall&)> call;
        DllCallError::Offset offset;
        const char* member;
        const char* description;
    };
    const auto cdeclParam = DllCallError::InvalidParameterCdecl;
    const auto objParam = DllCallError::InvalidParameterObj;
    const auto ordinal = DllCallError::OrdinalNotFound;
    // Slots must be 1 to 60, argument counts 0 to 60, and the function, object and table non-null;
    // the ordinal must fall inside a non-empty run starting at a non-negative offset that is a
    // multiple of the entry size.
    const Case cases[] = {
        {"index 0", [&](cDllCall& d) { d.CallbackCdecl(fn, 2, 0); }, cdeclParam, "CallbackCdecl",
         "Invalid parameter"},
        {"index 61", [&](cDllCall& d) { d.CallbackCdecl(fn, 2, 61); }, cdeclParam, "CallbackCdecl",
         "Invalid parameter"},
        {"61 params", [&](cDllCall& d) { d.CallbackCdecl(fn, 61); }, cdeclParam, "CallbackCdecl",
         "Invalid parameter"},
        {"-1 params", [&](cDllCall& d) { d.CallbackCdecl(fn, -1); }, cdeclParam, "CallbackCdecl",
         "Invalid parameter"},
        {"null function", [&](cDllCall& d) { d.CallbackCdecl(0, 2); }, cdeclParam, "CallbackCdecl",
         "Invalid parameter"},
        {"obj index 0", [&](cDllCall& d) { d.CallbackObj(0, obj, 8, 1, false, 0); }, objParam,
         "CallbackObj", "Invalid parameter"},
        {"obj index 61", [&](cDllCall& d) { d.CallbackObj(0, obj, 8, 1, false, 61); }, objParam,
         "CallbackObj", "Invalid parameter"},
        {"obj 61 params", [&](cDllCall& d) { d.CallbackObj(0, obj, 61); }, objParam, "CallbackObj",
         "Invalid parameter"},
        {"null object", [&](cDllCall& d) { d.CallbackObj(0, nullptr, 8); }, objParam, "CallbackObj",
         "Invalid parameter"},
        {"no table", [&](cDllCall& d) { d.CallbackObj(0, &empty.header, 8); }, objParam,
         "CallbackObj", "Invalid parameter"},
        {"ordinal 0", [&](cDllCall& d) { d.CallbackObj(kOwnMethods, obj, 8, 0); }, ordinal,
         "CallbackObj", "Ordinal not found"},
        {"ordinal past the run", [&](cDllCall& d) { d.CallbackObj(kOwnMethods, obj, 8, 3); },
         ordinal, "CallbackObj", "Ordinal not found"},
        {"empty run", [&](cDllCall& d) { d.CallbackObj(4 * 8, obj, 8); }, ordinal, "CallbackObj",
         "Ordinal not found"},
        {"inside an entry", [&](cDllCall& d) { d.CallbackObj(4, obj, 8); }, ordinal, "CallbackObj",
         "Ordinal not found"},
        {"negative offset", [&](cDllCall& d) { d.CallbackObj(-8, obj, 8); }, ordinal, "CallbackObj",
         "Ordinal not found"},
        {"run over 511", [&](cDllCall& d) { d.CallbackObj(0, &tooMany.header, 8); }, ordinal,
         "CallbackObj", "Ordinal not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh instance for each case, so no entry or library carries over.
        cDllCall dll;
        expectError([&] { c.call(dll); }, c.offset, c.member, c.description);
    }

    // The limits themselves are accepted.
    cDllCall dll;
    // Sixty arguments in slot 60, and no arguments, are both accepted.
    EXPECT_NE(dll.CallbackCdecl(fn, 60, 60), 0);
    EXPECT_NE(dll.CallbackCdecl(fn, 0, 1), 0);
    std::vector<DllCallbackMethod> longest(510, kCounterMethods[2]);
    longest.push_back(nullptr);
    Counter full{{longest.data()}, 0};
    // A run of 510 methods is accepted, and ordinal 510 reaches its first.
    EXPECT_NE(dll.CallbackObj(0, &full.header, 8, 510, false, 2), 0);
}

}  // namespace
}  // namespace zx::imaging
