// make_sample DATABASE SCRIPT...: runs the scripts as SYS on an empty database, and saves it.

#include "sandbox/engine/session.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int count, char** arguments)
{
    using namespace quillon::sandbox;
    // A database without scripts is accepted: the loop then has nothing to run, and an empty
    // database is saved.
    if (count < 2)
        return 2;
    const auto database = std::make_shared<TDatabase>("SAMPLE");
    database->Dictionary.Initialize();
    for (const char* file : std::span(arguments + 2, count - 2)) {
        std::ostringstream script;
        script << std::ifstream(file).rdbuf();
        try {
            // Each script gets a session of its own on the same database, so later scripts can
            // build on earlier ones.
            TSession::ForSetup(database, "SYS")->RunScript(script.str());
        } catch (const std::exception& error) {
            // Stopping here leaves the existing target untouched.
            std::cerr << file << ": error: " << error.what() << '\n';
            return 1;
        }
    }
    const std::filesystem::path target = arguments[1], draft = target.string() + ".new";
    std::filesystem::create_directories(target.parent_path());
    // Removes what an interrupted run may have left.
    std::filesystem::remove(draft);
    database->Store.SaveTo(draft);
    // The draft replaces the target only once it is fully written.
    std::filesystem::rename(draft, target);
}
