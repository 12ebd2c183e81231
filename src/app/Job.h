#pragma once

#include "engine/base/Ref.h"
#include "zb/IntrusivePtr.h"

#include <functional>
#include <vector>

// A piece of start-up work, which may take several frames.
class Job : public engine::Ref {
public:
    virtual int getCurrentProgress() const { return _currentProgress; }
    virtual int getTotalProgress() const { return 1; }
    bool isFinished() const { return getCurrentProgress() >= getTotalProgress(); }

    virtual void execute() = 0;
    virtual void complete() { _currentProgress = 1; }
    // Every frame, from the one that started the job until the next job starts.
    virtual void update(float /*dt*/) {}

private:
    int _currentProgress = 0;
};

// Work that is done in one call.
class JobCallback final : public Job {
public:
    explicit JobCallback(std::function<void()> function) : _function(std::move(function)) {}

    void execute() override;

private:
    std::function<void()> _function;
};

// Runs its jobs one after another, and starts at most one a frame, so that the screen keeps moving.
class JobSequence final : public Job {
public:
    void add(IntrusivePtr<Job> job) { _jobs.push_back(std::move(job)); }
    Job* getCurrentJob() const { return _current; }

    int getCurrentProgress() const override;
    int getTotalProgress() const override;
    void execute() override {}
    void complete() override {}
    void update(float dt) override;

    bool operator==(const JobSequence& other) const { return _jobs == other._jobs; }

private:
    std::vector<IntrusivePtr<Job>> _jobs;
    IntrusivePtr<Job> _current;
};
