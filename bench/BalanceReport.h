#pragma once

#include "BalanceBattle.h"

#include <string>
#include <vector>

// One battle of the balance run, as its worker process hands it on in a line of text.
struct BalanceRow {
    LevelDescriptor level;
    BalanceStrategy strategy = BalanceStrategy::nothing;
    unsigned seed = 0;
    BalanceResult result;
};

std::string writeBalanceRow(const BalanceRow& row);
// Throws on a line that writeBalanceRow() did not make.
BalanceRow readBalanceRow(const std::string& line);

// The tables, in markdown: the battles by level, mode and strategy; the towers' kills; the rules and whether each
// holds.
void printBalanceReport(const std::vector<BalanceRow>& rows, int seeds);
// The rules as key=value figures, each 1 when it holds.
std::string summariseBalance(const std::vector<BalanceRow>& rows);
