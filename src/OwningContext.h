#pragma once

// The OpenGL context that was current when a GPU object was made. Object ids
// belong to their context: another context may use the same id for an object
// of its own, and a context that is gone took its objects with it. Owners
// therefore delete their OpenGL objects only while this context is current.
class OwningContext {
public:
    OwningContext();
    bool IsCurrent() const;

private:
    const void* context;
};
