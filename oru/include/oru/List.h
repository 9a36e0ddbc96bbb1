#pragma once

#include "oru/Exception.h"

namespace Oru {

// A growable array that grows in steps of eight slots and checks every index.
// Every slot of the storage holds a constructed element; the list owns its
// storage and the element values, not what pointer elements point to.
template <typename T>
class List {
public:
    List() : capacity(0), count(0), items(nullptr) {}
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    ~List() {
        count = 0;
        capacity = 0;
        delete[] items;
        items = nullptr;
    }

    // The value is copied first, as it may be an element of this list, whose
    // storage growing frees; the count rises only once the storage fits it,
    // so a failed allocation leaves the list as it was.
    void Add(const T& value) {
        T copy = value;
        Grow(count + 1);
        items[count] = copy;
        ++count;
    }

    T& operator[](int index) {
        if (index < 0 || index >= count) throw Exception("Index out of bounds", "oru\\include\\Oru/List", 147);
        return items[index];
    }

    int GetCount() const { return count; }
    int GetCapacity() const { return capacity; }

private:
    void Grow(int needed) {
        if (needed <= capacity) return;
        int grown = capacity + 8 * ((needed - capacity - 1) / 8 + 1);
        T* storage = new T[grown];
        for (int i = 0; i < count; ++i) storage[i] = items[i];
        capacity = grown;
        delete[] items;
        items = storage;
    }

    int capacity;
    int count;
    T* items;
};

}  // namespace Oru
