#include "platform/kernel/library.h"

#include "platform/builtin_libraries.h"

#include <dlfcn.h>
#include <link.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/handle_table.h"
#include "platform/kernel/errors.h"

namespace zx::kernel {
namespace {

// Apart from the file handles' kind and the drawing objects' kinds.
constexpr std::uint8_t kModuleKind = 15;

// The platform's names for the system libraries the program may ask for, and the sonames that
// stand for them here.
struct SystemLibrary {
    std::string_view name;
    const char* soname;
};
constexpr SystemLibrary kSystemLibraries[] = {
    {"zlib1.dll", "libz.so.1"},
    {"zlib.dll", "libz.so.1"},
};

using ExportTable = std::vector<LibraryExport>;

struct Module {
    std::string name;
    void* system = nullptr;                      // dlopen handle of a system library
    std::string file;                            // where the loader found it
    std::shared_ptr<const ExportTable> exports;  // table of one of our own
    int references = 1;
    ~Module() {
        if (system) ::dlclose(system);
    }
};

struct State {
    std::mutex mutex;
    HandleTable<Module> modules;
    std::map<std::string, HMODULE> loaded;  // name -> handle
    std::map<std::string, std::shared_ptr<const ExportTable>> registered;
    std::set<std::string> disabled;
};

std::string normalize(std::string_view name);

State& state() {
    static State* s = [] {
        auto* fresh = new State;
        // Our own stand-ins are there from the start, as installed libraries would be.
        for (auto& [name, exports] : platform::BuiltinLibraries())
            fresh->registered[normalize(name)] =
                std::make_shared<const ExportTable>(std::move(exports));
        return fresh;
    }();
    return *s;
}

// Lower case, with ".dll" added when the name has no extension (a trailing "." says it has
// none and is dropped), as the platform reads library names.
std::string normalize(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (!key.empty() && key.back() == '.')
        key.pop_back();
    else if (key.find('.') == std::string::npos)
        key += ".dll";
    return key;
}

// Opens a system library by soname and makes sure the loader found it in a system folder: a
// relative name in the search path (an empty entry means the working directory) is refused.
bool openSystemLibrary(const char* soname, Module& module) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    link_map* map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name ||
        map->l_name[0] != '/') {
        ::dlclose(handle);
        return false;
    }
    module.system = handle;
    module.file = map->l_name;
    return true;
}

// The loader also finds a name in the libraries this one depends on (the C library's malloc
// through zlib); the platform looks at the library's own exports only.
void* ownSymbol(const Module& module, const std::string& name) {
    void* symbol = ::dlsym(module.system, name.c_str());
    Dl_info info{};
    if (!symbol || ::dladdr(symbol, &info) == 0 || !info.dli_fname) return nullptr;
    return module.file == info.dli_fname ? symbol : nullptr;
}

HMODULE failLoad() {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
}

const Module* findModule(const State& s, HMODULE module) {
    const Module* m = s.modules.find(module, kModuleKind);
    if (!m) SetLastError(ERROR_INVALID_HANDLE);
    return m;
}

}  // namespace

HMODULE LoadLibrary(std::string_view name) {
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) return failLoad();
    const std::string key = normalize(name);
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.disabled.count(key)) return failLoad();
    if (auto it = s.loaded.find(key); it != s.loaded.end()) {
        if (Module* m = s.modules.find(it->second, kModuleKind)) {
            ++m->references;
            return it->second;
        }
    }

    auto module = std::make_unique<Module>();
    module->name = key;
    if (auto it = s.registered.find(key); it != s.registered.end()) {
        module->exports = it->second;
    } else {
        const SystemLibrary* system = nullptr;
        for (const SystemLibrary& candidate : kSystemLibraries)
            if (candidate.name == key) system = &candidate;
        if (!system) return failLoad();
        if (!openSystemLibrary(system->soname, *module)) return failLoad();
    }
    const HMODULE handle = s.modules.add(std::move(module), kModuleKind);
    if (handle == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    s.loaded[key] = handle;
    return handle;
}

FARPROC GetProcAddress(HMODULE module, std::string_view name) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const Module* m = findModule(s, module);
    if (!m) return nullptr;
    if (!name.empty()) {
        if (m->system) {
            if (void* symbol = ownSymbol(*m, std::string(name)))
                return reinterpret_cast<FARPROC>(symbol);
        } else {
            for (const LibraryExport& e : *m->exports)
                if (e.name == name && e.address) return e.address;
        }
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddressOrdinal(HMODULE module, WORD ordinal) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const Module* m = findModule(s, module);
    if (!m) return nullptr;
    if (ordinal != 0 && m->exports) {
        for (const LibraryExport& e : *m->exports)
            if (e.ordinal == ordinal && e.address) return e.address;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    Module* m = s.modules.find(module, kModuleKind);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (--m->references > 0) return 1;
    s.loaded.erase(m->name);
    s.modules.remove(module);
    return 1;
}

void RegisterLibrary(std::string_view name, std::vector<LibraryExport> exports) {
    auto table = std::make_shared<const ExportTable>(std::move(exports));
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.registered[normalize(name)] = std::move(table);
}

void UnregisterLibrary(std::string_view name) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.registered.erase(normalize(name));
}

void SetLibraryEnabled(std::string_view name, bool enabled) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (enabled)
        s.disabled.erase(normalize(name));
    else
        s.disabled.insert(normalize(name));
}

bool IsLibraryEnabled(std::string_view name) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.disabled.count(normalize(name)) == 0;
}

std::size_t LoadedModuleCount() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.modules.live();
}

}  // namespace zx::kernel
