/*
 * Keeps the messages in one block of 100 records, of which the first count are in use. Append,
 * Replace and RemoveAt silently leave the table as it is when their conditions fail.
 */
#include "DazuvuzTable.h"

#include <new>

DazuvuzEntry* DazuvuzTable::DefaultAllocator(std::size_t records) {
    return new (std::nothrow) DazuvuzEntry[records];
}

bool DazuvuzTable::Allocate(BlockAllocator allocator) {
    if (tableAllocated)
        return true;
    // Release frees the block with delete[], so an allocator has to obtain it with new[].
    entries = allocator(capacity);
    tableAllocated = entries != nullptr ? 1 : 0;
    return tableAllocated != 0;
}

void DazuvuzTable::Release() {
    if (tableAllocated)
        delete[] entries;
    entries = nullptr;
    tableAllocated = 0;
    count = 0;
}

void DazuvuzTable::Append(const DazuvuzEntry& entry) {
    if (!tableAllocated || IsFull())
        return;
    CopyEntry(&entries[count], entry);
    entries[count].armed = 1;
    ++count;
}

void DazuvuzTable::Replace(int index, const DazuvuzEntry& entry) {
    if (index < 0 || index >= count)
        return;
    CopyEntry(&entries[index], entry);
    entries[index].armed = 1;
}

void DazuvuzTable::RemoveAt(int index) {
    if (index < 0 || index >= count)
        return;
    // Lowered first, so that i + 1 stays within the used slots: removing index 1 of 5 moves slots
    // 2 to 4 down by one.
    --count;
    for (int i = index; i < count; ++i) {
        const DazuvuzEntry next = entries[i + 1];
        CopyEntry(&entries[i], next);
    }
}
