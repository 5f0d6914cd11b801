#pragma once
// A drawing command of the overlay. The free-curve object owns its commands
// and deletes them through this interface.
class Graph {
public:
    virtual ~Graph() = default;
};
