#pragma once
// The one service of a kind that the program installed (not owned), or, until it
// does and after it takes it back, a null service that does nothing.

namespace platform {

template <class Service, class NullService> class Installed {
public:
    static Service* get() { return slot() ? slot() : &null(); }
    static void set(Service* service) { slot() = service; }

private:
    static Service*& slot() {
        static Service* service = nullptr;
        return service;
    }
    static NullService& null() {
        static NullService service;
        return service;
    }
};

} // namespace platform
