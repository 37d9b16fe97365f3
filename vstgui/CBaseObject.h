// VSTGUI subset: reference-counted base object and the shared pointer that holds one.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace VSTGUI {

using IdStringPtr = const char*;
enum CMessageResult : int32_t { kMessageUnknown = 0, kMessageNotified = 1 };

// Made with one reference; forget() deletes the object when the last reference goes.
class CBaseObject {
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;
    virtual ~CBaseObject() = default;

    virtual void remember() { ++referenceCount; }
    virtual void forget() {
        if (--referenceCount == 0)
            delete this;
    }
    int32_t getNbReference() const { return referenceCount; }

    // A message from another object (a timer firing, a view losing focus).
    virtual CMessageResult notify(CBaseObject* /*sender*/, IdStringPtr /*message*/) { return kMessageUnknown; }

private:
    std::atomic<int32_t> referenceCount{1};
};

template <typename T>
class SharedPointer {
public:
    SharedPointer() = default;
    // Takes an extra reference unless remember is false (then it adopts the caller's).
    SharedPointer(T* object, bool remember = true) : object(object) {
        if (object && remember)
            object->remember();
    }
    SharedPointer(const SharedPointer& other) : SharedPointer(other.object) {}
    SharedPointer(SharedPointer&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    template <typename U>
    SharedPointer(const SharedPointer<U>& other) : SharedPointer(other.get()) {}
    ~SharedPointer() { reset(); }

    SharedPointer& operator=(SharedPointer other) noexcept {
        std::swap(object, other.object);
        return *this;
    }

    void reset() {
        if (auto* old = std::exchange(object, nullptr))
            old->forget();
    }
    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }
    bool operator==(const T* other) const { return object == other; }
    bool operator!=(const T* other) const { return object != other; }

private:
    T* object = nullptr;
};

// A new object whose creation reference the pointer adopts.
template <typename T, typename... Args>
SharedPointer<T> makeOwned(Args&&... args) {
    return SharedPointer<T>(new T(std::forward<Args>(args)...), false);
}

}  // namespace VSTGUI
