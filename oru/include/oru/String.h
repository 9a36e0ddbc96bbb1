#pragma once

#include <cstdint>

namespace Oru {

// One heap record per distinct text. The characters never change once filled.
struct StringBuffer {
    char* data;       // the characters and one terminating zero
    int32_t length;   // characters including the terminator, at least 1
    int32_t references;
};

// Raises the indexing errors; defined in Exception.h, which needs String.
[[noreturn]] void RaiseStringIndexError(const char* message, int line);

// A handle to a shared, immutable, reference-counted text. Copies share the
// buffer; every operation that makes different text makes a new buffer.
// The default value is the null string, which has no buffer at all.
class String {
public:
    String() : buffer(nullptr) {}
    String(const char* text) : buffer(nullptr) { if (text) buffer = MakeBuffer(text); }
    // Decimal text of the value; the three overloads keep String(0) unambiguous.
    String(int value) : buffer(MakeDecimal(value)) {}
    String(long value) : buffer(MakeDecimal(value)) {}
    String(long long value) : buffer(MakeDecimal(value)) {}
    String(const String& other) : buffer(other.buffer) { Share(); }
    ~String() { Release(); }

    String& operator=(const String& other) {
        if (&other == this) return *this;
        Release();
        buffer = other.buffer;
        Share();
        return *this;
    }

    int GetLength() const { return buffer ? buffer->length - 1 : 0; }
    const char* GetData() const { return buffer ? buffer->data : nullptr; }

    // How many handles share this string's buffer; 0 for the null string.
    // Meant for tests and diagnostics only.
    int GetReferenceCount() const { return buffer ? buffer->references : 0; }

    // Index equal to the length is allowed and yields the terminator.
    char operator[](int index) const {
        if (!buffer) RaiseStringIndexError("Cannot index empty string", 109);
        if (index < 0 || index >= buffer->length) RaiseStringIndexError("Index out of bounds", 110);
        return buffer->data[index];
    }

    String operator+(const String& right) const {
        if (!right.buffer || right.buffer->length == 1) return *this;
        int leftLength = GetLength();
        int total = leftLength + right.GetLength();
        StringBuffer* joined = NewBuffer(total + 1);
        for (int i = 0; i < leftLength; ++i) joined->data[i] = buffer->data[i];
        for (int i = 0; i <= right.GetLength(); ++i) joined->data[leftLength + i] = right.buffer->data[i];
        return String(joined);
    }
    String operator+(const char* right) const { return *this + String(right); }
    String operator+(int right) const { return *this + String(right); }

private:
    explicit String(StringBuffer* adopted) : buffer(adopted) {}

    static StringBuffer* NewBuffer(int32_t length) {
        StringBuffer* made = new StringBuffer;
        made->data = new char[length];
        made->length = length;
        made->references = 1;
        return made;
    }

    static StringBuffer* MakeBuffer(const char* text) {
        int32_t count = 0;
        while (text[count] != 0) ++count;
        StringBuffer* made = NewBuffer(count + 1);
        for (int32_t i = 0; i <= count; ++i) made->data[i] = text[i];
        return made;
    }

    // Decimal digits with a leading minus for negative values.
    static StringBuffer* MakeDecimal(int64_t value) {
        bool negative = value < 0;
        uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        int digits = 1;
        for (uint64_t rest = magnitude / 10; rest != 0; rest /= 10) ++digits;
        int length = digits + (negative ? 1 : 0);
        char* text = new char[length + 1];
        text[length] = 0;
        for (int i = length - 1; i >= length - digits; --i) {
            text[i] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        }
        if (negative) text[0] = '-';
        StringBuffer* made = MakeBuffer(text);
        delete[] text;
        return made;
    }

    void Share() { if (buffer) ++buffer->references; }

    void Release() {
        StringBuffer* released = buffer;
        buffer = nullptr;
        if (released && --released->references == 0) Free(released);
    }

    // Kept out of line: inlined into a chain of releases, GCC cannot follow
    // the reference count and warns of a use after free that cannot happen.
    [[gnu::noinline]] static void Free(StringBuffer* unused) {
        delete[] unused->data;
        delete unused;
    }

    StringBuffer* buffer;
};

inline String operator+(const char* left, const String& right) { return String(left) + right; }

}  // namespace Oru

#include "oru/Exception.h"
