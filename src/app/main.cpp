/*
 * Hands the command line to ProgramMain and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char** argv)
{
    return quillon::ProgramMain(argc, argv);
}
