// A table that issues opaque handles for owned objects. A handle names its slot, the kind of
// object it was issued for and the slot's generation, so a stale handle or one of the wrong
// kind is refused (nullptr), never dereferenced. Handles fit in 31 bits so that callers that
// keep them in 32-bit fields lose nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zx {

template <typename Object>
class HandleTable {
  public:
    using Handle = std::uintptr_t;

    // Takes ownership; returns 0 only when the table is full.
    Handle add(std::unique_ptr<Object> object, std::uint8_t kind) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots) return 0;
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        slot.kind = kind;
        ++live_;
        return encode(index, kind, slot.generation);
    }

    // The object behind a live handle of the given kind, else nullptr.
    Object* find(Handle handle, std::uint8_t kind) const {
        const Slot* slot = slotOf(handle);
        return slot && slot->kind == kind ? slot->object.get() : nullptr;
    }

    // The object behind any live handle, and its kind.
    Object* find(Handle handle, std::uint8_t* kind) const {
        const Slot* slot = slotOf(handle);
        if (!slot) return nullptr;
        if (kind) *kind = slot->kind;
        return slot->object.get();
    }

    // Destroys the object; false for a stale or unknown handle.
    bool remove(Handle handle) {
        Slot* slot = const_cast<Slot*>(slotOf(handle));
        if (!slot) return false;
        std::unique_ptr<Object> doomed = std::move(slot->object);
        slot->generation = (slot->generation + 1) & kGenerationMask;
        slot->kind = 0;
        free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
        --live_;
        doomed.reset();  // after the slot is free, so a destructor may use the table
        return true;
    }

    std::size_t live() const { return live_; }

    template <typename Fn>
    void forEach(Fn&& fn) const {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object)
                fn(encode(static_cast<std::uint32_t>(i), slots_[i].kind, slots_[i].generation),
                   slots_[i].kind, *slots_[i].object);
    }

  private:
    static constexpr std::uint32_t kIndexBits = 20;
    static constexpr std::uint32_t kMaxSlots = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kGenerationMask = 0x7F;

    struct Slot {
        std::unique_ptr<Object> object;
        std::uint8_t kind = 0;
        std::uint32_t generation = 1;
    };

    static Handle encode(std::uint32_t index, std::uint8_t kind, std::uint32_t generation) {
        return Handle(index + 1) | (Handle(kind & 0xF) << kIndexBits) |
               (Handle(generation) << (kIndexBits + 4));
    }

    const Slot* slotOf(Handle handle) const {
        if (handle == 0 || handle > 0x7FFFFFFF) return nullptr;
        std::uint32_t index = std::uint32_t(handle & kMaxSlots);
        if (index == 0 || index > slots_.size()) return nullptr;
        const Slot& slot = slots_[index - 1];
        if (!slot.object) return nullptr;
        if (std::uint32_t((handle >> kIndexBits) & 0xF) != (slot.kind & 0xF)) return nullptr;
        if (std::uint32_t(handle >> (kIndexBits + 4)) != slot.generation) return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace zx
