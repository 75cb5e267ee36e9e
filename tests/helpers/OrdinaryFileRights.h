#pragma once

namespace zelk::test
{
// While alive, the calling thread is held to the files' permissions as an
// ordinary user is: where it may override them (as root), the capabilities
// that do so are dropped from its effective set, and given back afterwards.
// Only this thread is affected, so everything that must obey the permissions
// has to run on it. Throws when the permissions can't be made binding; a test
// that relies on them then fails instead of testing nothing.
class OrdinaryFileRights
{
public:
    OrdinaryFileRights();
    ~OrdinaryFileRights();

    OrdinaryFileRights (const OrdinaryFileRights&) = delete;
    OrdinaryFileRights& operator= (const OrdinaryFileRights&) = delete;

private:
    void giveBack();

    unsigned int droppedEffective = 0;
};
} // namespace zelk::test
