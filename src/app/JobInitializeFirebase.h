#pragma once

#include "app/Job.h"
#include "zb/ObServer.h"

// Asks for the remote configuration, and waits until it has come, has failed, or the time is up. The values
// themselves go straight to ABTest.
class JobInitializeFirebase final : public Job {
public:
    explicit JobInitializeFirebase(float patienceSeconds) : _secondsLeft(patienceSeconds) {}

    void execute() override;
    void complete() override;
    void update(float dt) override;

private:
    float _secondsLeft;
    Subscription _onFinished;
    Subscription _onFailed;
};
