#pragma once
#include "DazuvuzEntry.h"

#include <cstddef>

// The one block of records the main dialog owns for its whole life. The block is obtained
// once and never grown; slots from count on are never read.
class DazuvuzTable {
public:
    static constexpr int capacity = 100;
    using BlockAllocator = DazuvuzEntry* (*)(std::size_t records);

    DazuvuzTable() = default;
    DazuvuzTable(const DazuvuzTable&) = delete;
    DazuvuzTable& operator=(const DazuvuzTable&) = delete;
    ~DazuvuzTable() { Release(); }

    // Obtains the block; returns false when it cannot be had.
    bool Allocate(BlockAllocator allocator = DefaultAllocator);
    void Release();

    bool IsFull() const { return count >= capacity; }
    void Append(const DazuvuzEntry& entry);
    void Replace(int index, const DazuvuzEntry& entry);
    void RemoveAt(int index);
    void Clear() { count = 0; }

    static DazuvuzEntry* DefaultAllocator(std::size_t records);

    DazuvuzEntry* entries = nullptr;
    int count = 0;
    int tableAllocated = 0;
};
