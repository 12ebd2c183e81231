/*
 * Runs a callback as a job, and lets a sequence add up its jobs' progress and pass to the next
 * unfinished one at each update.
 */
#include "app/Job.h"

#include <algorithm>

void JobCallback::execute() {
    _function();
    complete();
}

int JobSequence::getCurrentProgress() const {
    int sum = 0;
    for (const auto& job : _jobs) {
        sum += job->getCurrentProgress();
    }
    return sum;
}

int JobSequence::getTotalProgress() const {
    int sum = 0;
    for (const auto& job : _jobs) {
        sum += job->getTotalProgress();
    }
    return sum;
}

void JobSequence::update(float dt) {
    if (_jobs.empty()) {
        return;
    }
    // The search leaves out the last job, so once the others are finished it yields that one,
    // finished or not, and there is always a job to update. An empty list has no last job, hence
    // the check above.
    const auto next = std::find_if(_jobs.begin(), _jobs.end() - 1, [](const auto& job) { return !job->isFinished(); });
    if (next->get() != _current.get()) {
        _current = *next;
        _current->execute();
    }
    _current->update(dt);
}
