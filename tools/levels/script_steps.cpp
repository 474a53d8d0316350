/*
 * Turns the steps of a level's script list into script nodes, linked in one line from output port
 * to trigger port. AddSteps first collects the names that the level offers, puts a start node and
 * a wait behind the build node, then hands each step to the function for its kind. Those functions
 * check the step against the names and the catalogue and append nodes through the shared Chain, so
 * the order of the calls is the order of play. A bad step raises at its own place in the source,
 * which leaves the nodes of earlier steps in the script.
 */
#include "tools/levels/script_steps.h"

#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/level.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/content/bomb.h"
#include "game/content/slot_modifier.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/scripts/dialogue/dialogue.h"
#include "game/scripts/dialogue/dialogue_node.h"
#include "game/scripts/dialogue/instructions.h"
#include "game/scripts/emit_bombs_node.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/layers_controller_node.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/swap_help_node.h"
#include "game/scripts/wait_nodes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace KMatchThree::Levels {
namespace {

using Kovalt::Dialogues::Dialogue;
using Side = Dialogue::Side;

// The order matters: Say gives a character without a side the first entry here that nobody has
// taken.
constexpr std::pair<std::string_view, Side> sideNames[] = {
    {"Left", Side::Left},
    {"Right", Side::Right},
    {"LeftBack", Side::LeftBack},
    {"RightBack", Side::RightBack},
};

// Serves both to recognise a step that changes layers and to translate its keys into states, so a
// new entry here is accepted by both at once.
constexpr std::pair<std::string_view, LayersControllerNode::LayerState> layerChanges[] = {
    {"show", LayersControllerNode::LayerState::Show},
    {"hide", LayersControllerNode::LayerState::Hide},
    {"only", LayersControllerNode::LayerState::OnlyThis},
};

bool IsLayerChange(std::string_view key) {
    return std::ranges::any_of(layerChanges,
                               [&](const auto& change) { return change.first == key; });
}

// What the steps may name: the level's layers, its tags and whether it plays by swaps.
struct Names {
    // Reads the level once, up front, so layers and tags added to it later would be unknown to the
    // steps. Empty layer entries are skipped, and content without a tags variable adds nothing.
    explicit Names(const Level& level) {
        for (const auto& layer : level.layers)
            if (layer)
                layers.insert(layer->ID);
        for (const auto& slot : level.slots)
            for (const auto& content : slot->Content())
                if (const auto words = content->GetVariable<TagsVariable>())
                    tags.insert(words->tags);
        // The cast gives null for any other kind of gameplay, which leaves swaps false and makes
        // Lesson refuse the step.
        swaps = std::dynamic_pointer_cast<const MatchThreeGameplay>(
                    LevelContent::GetItem<LevelGameplay>(level.gamePlay)) != nullptr;
    }

    std::set<std::string, std::less<>> layers;
    std::set<std::string, std::less<>> tags;
    bool swaps = false;
};

// One above the highest ID in use, or 1 for a script without nodes. With nodes 3 and 7 the result
// is 8; gaps are not filled.
int NextID(const LevelScriptOrdered& script) {
    int next = 1;
    for (const auto& node : script.GetNodes())
        next = std::max(next, node->id + 1);
    return next;
}

// Builds the chain of nodes, each step's first node triggered by the output before it.
class Chain {
public:
    // The next ID is read from the script only here and counted up afterwards, so the start node
    // must already be in the script, and nodes should come only through Add while the chain is in
    // use.
    Chain(LevelScriptOrdered& script, const Port& start)
        : script(script), end(&start), nextID(NextID(script)) {}

    // Appends a node and returns it for the caller to fill in. The link is made from the old end
    // before the end moves on; the other way round the node would trigger itself. The end points
    // into the node, so the node has to stay alive until the next call.
    template <class N>
    std::shared_ptr<N> Add() {
        auto node = std::make_shared<N>();
        node->id = nextID++;
        script.AddNode(node);
        script.Connect(*end, node->triggerPort);
        end = &node->outputPort;
        return node;
    }

private:
    LevelScriptOrdered& script;
    const Port* end;
    int nextID;
};

// Returns the text of a scalar made of letters, digits, underscores and hyphens. A list or map is
// treated as empty text and refused like it. The cast to unsigned char is needed because isalnum
// is undefined for negative values, which bytes outside ASCII can give.
std::string Word(const DataNode& node, std::string_view what) {
    const std::string& text = node.IsScalar() ? node.Text() : std::string();
    if (text.empty() || !std::ranges::all_of(text, [](char letter) {
            return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_' ||
                   letter == '-';
        }))
        node.Fail(fmt::format("{} is a single word, not '{}'", what, text));
    return text;
}

// Checks the form first and then that the level has the layer, so a misspelt name is caught here
// and not when the script runs.
std::string Layer(const DataNode& node, const Names& names) {
    const std::string layer = Word(node, "A layer");
    if (!names.layers.contains(layer))
        node.Fail(fmt::format("The level has no layer '{}'", layer));
    return layer;
}

// Names must match exactly, case included. Fail raises, so no return is needed after it.
Side SideOf(const DataNode& node) {
    for (const auto& [name, side] : sideNames)
        if (node.IsScalar() && node.Text() == name)
            return side;
    node.Fail(fmt::format("'{}' is none of the sides Left, Right, LeftBack and RightBack",
                          node.IsScalar() ? node.Text() : std::string()));
}

std::string Character(const DataNode& node) {
    const std::string& name = node.Text();
    if (std::ranges::find(StepDefaults::characters, name) == std::end(StepDefaults::characters))
        node.Fail(
            fmt::format("There is no character '{}'; the characters are Hazel and Buzz", name));
    return name;
}

// Each line a node: the speaker comes in when first heard, says the line and waits for a tap. The
// node after the last clears the stage, which ends the dialogue. The sides are the step's
// `sides`, or Left, Right, LeftBack and RightBack in the order in which the characters first speak.
void Say(Chain& chain, const DataNode& step) {
    step.AllowKeys({"say", "sides"});
    // Maps each character to a side, and no two characters share one: given sides are compared
    // with those already taken, and later ones are drawn from the free sides.
    std::map<std::string, Side, std::less<>> sides;
    if (const DataNode* const given = step.Find("sides"))
        for (const DataNode::Entry& entry : given->Entries()) {
            const Side side = SideOf(entry.value);
            for (const auto& [other, taken] : sides)
                if (taken == side)
                    entry.value.Fail(fmt::format("{} stands there already", other));
            sides.emplace(Character(entry.key), side);
        }
    const DataNode& lines = step.At("say");
    if (!lines.IsList() || lines.Items().empty())
        lines.Fail("A dialogue is a list of lines, each as {Character: key}");
    // Kept apart from the sides, since a character with a side given in advance must still be
    // brought in at its first line.
    std::set<std::string, std::less<>> shown;
    for (const DataNode& line : lines.Items()) {
        if (!line.IsMap() || line.Entries().size() != 1)
            line.Fail("A line is one character and the key of its text, as {Hazel: hello}");
        const DataNode::Entry& entry = line.Entries().front();
        const std::string speaker = Character(entry.key);
        if (!sides.contains(speaker)) {
            // With Buzz given Left and Hazel speaking first, Left is taken, so Hazel gets Right,
            // the next in the table.
            const auto free = std::ranges::find_if(sideNames, [&](const auto& side) {
                return std::ranges::none_of(
                    sides, [&](const auto& taken) { return taken.second == side.second; });
            });
            if (free == std::end(sideNames))
                entry.key.Fail("Every side has a character already");
            sides.emplace(speaker, free->second);
        }
        const Side side = sides.at(speaker);

        const auto node = chain.Add<Kovalt::Dialogues::DialogueNode>();
        // The insertion succeeds only at a speaker's first line, so the show instruction is added
        // once and stands before the words.
        if (shown.insert(speaker).second) {
            auto show = std::make_shared<Kovalt::Dialogues::CharacterShowInstruction>();
            show->side = side;
            show->characterName = speaker;
            node->instructions.push_back(std::move(show));
        }
        auto say = std::make_shared<Kovalt::Dialogues::SayInstruction>();
        say->side = side;
        say->localized = true;
        // The value is a key and not the text itself, so a sentence with spaces is refused.
        say->localizationKey = Word(entry.value, "The key of a line's text");
        node->instructions.push_back(std::move(say));
        node->instructions.push_back(
            std::make_shared<Kovalt::Dialogues::TapToContinueInstruction>());
    }
    chain.Add<Kovalt::Dialogues::DialogueNode>()->instructions.push_back(
        std::make_shared<Kovalt::Dialogues::ClearInstruction>());
}

// The swap check comes before the layer is looked up, so a level of another gameplay gets that
// message even if the layer is wrong too.
void Lesson(Chain& chain, const DataNode& step, const Names& names) {
    step.AllowKeys({"lesson"});
    const DataNode& layer = step.At("lesson");
    if (!names.swaps)
        layer.Fail("A lesson teaches a swap, and the level is not played by swaps");
    const auto node = chain.Add<MatchThreeSwapHelpNode>();
    node->layerID = Layer(layer, names);
    node->handName = StepDefaults::hand;
}

void After(Chain& chain, const DataNode& step) {
    step.AllowKeys({"after"});
    const DataNode& moves = step.At("after");
    const int count = moves.Int();
    // Both bounds are allowed: 1 and 999 pass, 0 and 1000 fail.
    if (count < 1 || count > 999)
        moves.Fail(fmt::format("{} is not from 1 to 999 moves", count));
    chain.Add<WaitTurnNode>()->turnsCount = count;
}

// Each key a change of a layer, or of a list of them, in the order written.
void ChangeLayers(Chain& chain, const DataNode& step, const Names& names) {
    // The whole step becomes one node, added only once all its keys have passed. For {hide: [a,
    // b], show: c} the node holds three actions: hide a, hide b, show c.
    std::vector<std::shared_ptr<LayersControllerNode::LayerAction>> actions;
    for (const DataNode::Entry& entry : step.Entries()) {
        // AddSteps chose this function by the first key alone, so the later keys are checked here.
        const auto change = std::ranges::find_if(
            layerChanges, [&](const auto& each) { return each.first == entry.key.Text(); });
        if (change == std::end(layerChanges))
            entry.key.Fail(fmt::format("Unknown key '{}'; a step that changes layers has only "
                                       "show, hide and only",
                                       entry.key.Text()));
        const auto add = [&](const DataNode& layer) {
            auto action = std::make_shared<LayersControllerNode::LayerAction>();
            action->layerID = Layer(layer, names);
            action->state = change->second;
            actions.push_back(std::move(action));
        };
        if (entry.value.IsList()) {
            if (entry.value.Items().empty())
                entry.value.Fail("A change of layers needs a layer");
            for (const DataNode& layer : entry.value.Items())
                add(layer);
        } else {
            add(entry.value);
        }
    }
    chain.Add<LayersControllerNode>()->layers = std::move(actions);
}

// The node is added last, after count, tag and kinds have all been checked. The tag may be left
// out, which leaves the node's slot tag empty; count and kinds are fetched with At.
void Bombs(Chain& chain, const DataNode& step, const Names& names) {
    step.AllowKeys({"bombs"});
    const DataNode& gift = step.At("bombs");
    gift.AllowKeys({"count", "tag", "kinds"});
    const DataNode& countNode = gift.At("count");
    const int count = countNode.Int();
    if (count < 1 || count > 99)
        countNode.Fail(fmt::format("{} is not from 1 to 99 bombs", count));
    std::string tag;
    if (const DataNode* const tagNode = gift.Find("tag")) {
        tag = Word(*tagNode, "A tag");
        if (!names.tags.contains(tag))
            tagNode->Fail(fmt::format("No slot of the level has the tag '{}'", tag));
    }
    std::vector<std::string> kinds;
    const DataNode& list = gift.At("kinds");
    for (const DataNode& kind : list.Items()) {
        const std::string& id = kind.Text();
        // Looks the ID up among all items and then casts, so an item that exists but is no bomb is
        // refused with the same message as an unknown one.
        if (!std::dynamic_pointer_cast<const BombChipBase>(LevelContent::GetItem<LevelContent>(id)))
            kind.Fail(fmt::format("The catalogue has no bomb '{}'", id));
        // A plain search of the list so far finds repeats while keeping the kinds in the order
        // written.
        if (std::ranges::find(kinds, id) != kinds.end())
            kind.Fail(fmt::format("'{}' comes twice", id));
        kinds.push_back(id);
    }
    if (kinds.empty())
        list.Fail("A gift of bombs needs a kind of bomb");
    const auto node = chain.Add<EmitBombsNode>();
    node->count = count;
    node->slotTag = tag;
    node->bombIDs = std::move(kinds);
}

} // namespace

// Without a script key nothing is added, not even the start node, while an empty list is an error.
// The build node's level is dereferenced, so it must be set before the call.
void AddSteps(LevelScriptOrdered& script, const DataNode& source, const BuildLevelNode& build) {
    const DataNode* const steps = source.Find("script");
    if (!steps)
        return;
    if (!steps->IsList() || steps->Items().empty())
        steps->Fail("A script is a list of steps");
    const Names names(*build.level);

    // The board reaches the start node when it is built, and the start node passes it on as its
    // turn loop starts; the steps then wait until the turn loop waits for the player.
    auto start = std::make_shared<OnFieldStartNode>();
    // The start node needs its ID and its place in the script before the chain is made. If the
    // highest ID is 5, it gets 6, the wait node 7 and the first step's node 8.
    start->id = NextID(script);
    script.AddNode(start);
    script.Connect(build.outputPort, start->eventsPort);
    Chain chain(script, start->outputPort);
    chain.Add<WaitTaskNode>();

    for (const DataNode& step : steps->Items()) {
        if (!step.IsMap() || step.Entries().empty())
            step.Fail("A step is a map, such as {after: 2}");
        const std::string& kind = step.Entries().front().key.Text();
        // Looked up anywhere in the map, because sides may be written before say. The other kinds
        // go by their first key.
        if (step.Find("say")) {
            Say(chain, step);
            script.localizationKey = script.ID;
        } else if (kind == "lesson") {
            Lesson(chain, step, names);
        } else if (kind == "after") {
            After(chain, step);
        } else if (IsLayerChange(kind)) {
            ChangeLayers(chain, step, names);
        } else if (kind == "bombs") {
            Bombs(chain, step, names);
        } else {
            step.Entries().front().key.Fail(
                fmt::format("Unknown step '{}'; a step is say, lesson, after, show, hide, only or "
                            "bombs",
                            kind));
        }
    }
}

} // namespace KMatchThree::Levels
