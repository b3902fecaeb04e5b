#pragma once

#include <QString>

// One level of the training game: its grid, the two scores that pass it and the text the start
// screen shows while it is the next one.
struct LevelConfiguration
{
    LevelConfiguration() = default;
    LevelConfiguration(int level, int rows, int columns, int cl0, int cl1, QString instruction)
        : level(level), rows(rows), columns(columns), cl0(cl0), cl1(cl1), instruction(std::move(instruction)) {}

    int level = 1;
    int rows = 4;
    int columns = 4;
    int cl0 = 100;
    int cl1 = 100;
    QString instruction;
};
