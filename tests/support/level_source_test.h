#pragma once

#include "engine/assets/data_node.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/support/game_test.h"
#include "tools/levels/level_source.h"

#include <memory>
#include <string>
#include <string_view>

namespace KMatchThree::Levels {

// Compiles level sources as the file 7.yaml would be, on the game's catalogue.
class LevelSourceTest : public GameTest {
protected:
    static std::shared_ptr<LevelScriptOrdered> Compile(std::string_view yaml,
                                                       const std::string& id = "7") {
        return CompileLevel(DataNode::Parse(yaml, "7.yaml"), id);
    }

    // The message of the fault, or what went wrong instead.
    static std::string FaultOf(std::string_view yaml) {
        try {
            Compile(yaml);
        } catch (const DataError& error) {
            return error.what();
        }
        return "no fault";
    }
};

} // namespace KMatchThree::Levels
