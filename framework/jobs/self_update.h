#pragma once

namespace Kovalt::inline Jobs {

// Anything that can be offered to a job. Each job takes the kind of subscriber that it works on.
class IJobSubscriber {
public:
    virtual ~IJobSubscriber() = default;
};

// The pass that a frame update belongs to.
struct Updater {
    // A subscriber sets it to ask for one more whole pass.
    bool repeate = false;
    int frameID = 0;
};

// The part of self-updating that entities and behaviours supply for all their subclasses.
class IUpdatable : public virtual IJobSubscriber {
public:
    // A pass leaves out whatever is not ready.
    virtual bool IsReadyForUpdate() const = 0;
    virtual void SetReadyForUpdate(bool ready) = 0;

    // The last pass that it took part in.
    int UpdateID() const { return updateID; }
    void SetUpdateID(int id) { updateID = id; }
    // Lets the present pass update it once more. Nothing unless it is an ISelfUpdate.
    virtual void MakeUnupdated();
    // Updates it now, unless this pass has or it is no ISelfUpdate. Whoever depends on its state
    // calls this first.
    void SureToUpdate(Updater& updater);

private:
    int updateID = 0;
};

// Gets a call in every pass of a self-update job. An entity or a behaviour only has to derive from
// this and write UpdateFrame: its base class subscribes it.
class ISelfUpdate : public virtual IUpdatable {
public:
    virtual void UpdateFrame(Updater& updater) = 0;

private:
    friend class IUpdatable;
    friend class SelfUpdateJob;

    void TakeTurn(Updater& updater);
};

} // namespace Kovalt::inline Jobs
