#pragma once
// Data store of one curve. The free-curve object owns its stores and deletes
// them through this interface.
namespace XYPictureDomain {

class CPicDataManger {
public:
    virtual ~CPicDataManger() = default;
};

} // namespace XYPictureDomain
