// GUI engine: reference-counted GUI resources; a resource starts with one reference held by its
// creator, and releasing as many times as references were taken frees it.
#pragma once

class ZYQResource {
public:
    virtual ~ZYQResource() = default;
    virtual void retain() = 0;
    virtual void release() = 0;
};
