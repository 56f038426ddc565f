// SPDX-License-Identifier: Apache-2.0
// The smallest Qt Quick program of its kind: a window with one Text.
#include "MinimalQuick.h"

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Minimal::Program program(argc, argv);
    return program.Loaded() ? app.exec() : 1;
}
