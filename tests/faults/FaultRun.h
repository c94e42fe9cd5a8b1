#pragma once

#include <gtest/gtest.h>

#include "FaultyCalls.h"
#include "doubles/ScriptedProgram.h"
#include "model/Failure.h"

namespace sw::test {

// Runs `run`, made on `calls`: their fault must strike and stop it with a Failure saying
// `message`, before its keys run out.
template <typename Run>
void expectStoppedByFault(const FaultyCalls& calls, Run&& run, const char* message) {
    try {
        run();
        ADD_FAILURE() << "the program ran on past the fault";
    } catch (const ScriptEnded&) {
        ADD_FAILURE() << "the fault did not stop the program";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), message);
    }
    EXPECT_TRUE(calls.struck());
}

}  // namespace sw::test
