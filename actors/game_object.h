#pragma once
// The common face of the actors the game scene keeps in its list of objects: a
// plain node with a state and a small interface for kind, name, copy and removal.
// getName/setName deliberately hide the node's own name: for an enemy they are
// its current symbol.

#include <string>

#include "engine/scene/node.h"

namespace com::zelbo::glyphfury {

class GameObject : public eng::Node {
public:
    virtual int getType() = 0;
    virtual int getState() = 0;
    virtual void setState(int value) = 0;
    virtual std::string getName() = 0;
    virtual void setName(std::string value) = 0;
    virtual GameObject* cloning() = 0;
    virtual void reset() = 0;
    virtual void destroy() = 0;

protected:
    int state = 0;
};

} // namespace com::zelbo::glyphfury
