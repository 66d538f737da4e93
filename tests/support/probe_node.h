#pragma once
// A node that sets a flag when it is freed: tests of ownership watch it.

#include "engine/scene/node.h"

namespace testing_support {

class ProbeNode : public eng::Node {
public:
    static ProbeNode* create(bool* freed) {
        auto* node = eng::createAutoreleased<ProbeNode>();
        node->_freed = freed;
        return node;
    }
    ~ProbeNode() override {
        if (_freed) *_freed = true;
    }

private:
    bool* _freed = nullptr;
};

} // namespace testing_support
