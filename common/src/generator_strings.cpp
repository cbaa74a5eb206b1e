// GeneratorStrings: the table itself.
#include "tarvo/common/generator_strings.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tarvo {
namespace {

struct Entry {
    int id;
    std::string_view text;
};

// Sorted by id.
constexpr Entry kStrings[] = {
    {113, "A frame reference to this node cannot be renamed."},
    {200, "File Error"},
    {201, "File Read Error"},
    {202, "Tarvo Warning"},
    {203, "Tarvo Error"},
    {301, "Error opening file"},
    {303, "Unrecognized node type found"},
    {304, "Unexpected type in destination"},
    {305, "Subroutines cannot contain frame nodes"},
    {306, "Subroutines cannot contain subroutine nodes"},
    {307, "No active frame"},
    {308, "Cannot start the Tarvo Compiler."},
    {309, "Duplicate node type and name. Enter a unique name for this node."},
    {312, "Deleting the selected node(s) could cause undesired results. Continue?"},
    {313,
     "Tarvo Graphics Library error.\nContact Qor technical support. Click Details for "
     "more information."},
    {314, "Too many display characters. Change your operation or create a new Output Node."},
    {315, "Error connecting nodes"},
    {316,
     "Invalid grid value. Enter any non-zero numeric value in both grid size fields and "
     "select OK."},
    {317,
     "Invalid function node size. Enter any non-zero numeric value in both size fields and "
     "select OK."},
    {318,
     "Invalid operation node size. Enter any non-zero numeric value in both size fields "
     "and select OK."},
    {319,
     "Error reading display characters. The source file has been corrupted. You will need "
     "to check all menu and display nodes to verify that the display contents are "
     "correct."},
    {320, "The file could not be saved. Download of the previously saved file will proceed."},
    {321,
     "The file must be saved before it can be downloaded. Save the file and select the "
     "download command again."},
    {322,
     "The template contains a field name that has not been defined. Your source file has "
     "been corrupted."},
    {323,
     "Row number must be between 0 and 24. Column number must be between 0 and 79. Enter "
     "appropriate values and select OK."},
    {324, "Count of characters to clear must be between 0 and 79."},
    {325, "Cannot copy multiple records to/from a single record."},
    {326, "Cannot copy a file to itself."},
    {327,
     "You specified an invalid name. Valid names\n   - cannot contain the following "
     "characters: \";*(),./\n   - must contain one or more non-space characters\n   - "
     "cannot contain non-Western characters"},
    {328,
     "This application is designed for the VK7100. To download the application to the "
     "VK81, first save the file."},
    {329,
     "The name you have selected contains more than 13 characters. PDT application names "
     "must be 13 or fewer characters in length. If you use this file name, only the first "
     "13 letters will be displayed on the PDT. Continue?"},
    {330,
     "Error saving display characters. You have exceeded the maximum of 255 unique "
     "characters in a single application. All of your characters have not been saved."},
    {331, "This field cannot contain non-Western characters."},
    {332, "Frames cannot link to multiple nodes of the same name regardless of node type."},
    {400, "File Write"},
    {401, "Do you want to overwrite the existing file?"},
    {402, "Do you want to save your changes?"},
    {403,
     "This application was created by a previous version of Tarvo. Saving the file to the "
     "same name will cause the application to be saved in a format not supported by other "
     "Tarvo versions. Press yes to overwrite the file. Press no to select a different file "
     "name."},
    {404,
     "Changing the prompt size from a smaller font to a larger font may cause some of the "
     "characters in your prompts to be lost. Continue?"},
    {444, "The specified file is read-only. Do you wish to save as another file?"},
    {9100, kMissingStartFormat},
    {9101, kMissingNextFormat},
    {9102, "%s calls no subroutine. Choose the subroutine it calls."},
    {9103,
     "%s inserts into a whole file at a record location, which the compiler cannot read. "
     "Choose a record of the file or another write type."},
    {9104,
     "%s writes to a register with the write type Field, which the compiler cannot read. "
     "Choose Insert, Overwrite or Append, or a field of the register."},
    {9105,
     "%s verifies a literal text, which the compiler cannot read. Choose a register or a "
     "file to verify."},
    {9106,
     "%s ignores case without a comparison, which the compiler cannot read. Choose a "
     "comparison or clear Ignore Case."},
    {9107,
     "%s leads to the Exit node %s, whose chain of exits ends nowhere. Link the exits of "
     "that chain (and the Start nodes of the frames it enters) to a node."},
    {9108,
     "%s leads to the Exit node %s, whose chain of exits ends in %s, which the compiler "
     "cannot read. Let the chain end in a node."},
    {9109,
     "%s leads to the Exit node %s, which leads nowhere the compiler can read. Link that "
     "Exit node to a node of the parent frame."},
    {9110, "%s has no input channel. Choose at least one."},
    {9111, "The template %s has no fields. Add a field to it."},
    {9112,
     "%s holds a text longer than the 129 characters the compiler reads: \"%s...\". "
     "Shorten it."},
    {9113,
     "The description of %s holds \"*/\", which ends the comment it is written in. "
     "Remove it."},
    {9114,
     "%s stores the input size in a field of a register, which the compiler cannot read. "
     "Choose a whole register."},
    {9115,
     "%s modifies a literal text, which the compiler cannot read. Choose a register or a "
     "file."},
    {9116,
     "%s links to a node of the type \"%s\", which cannot follow a node. Link it to another "
     "node."},
    {9117, "%s has a link with too many bend points for the compiler. Remove some of them."},
    {9118,
     "%s holds the number %s, which the compiler cannot take (0 to 65535). Choose a "
     "smaller number."},
    {9119,
     "%s has %s display rows on this terminal and prompt language, which the compiler "
     "cannot read. Change the terminal model or the prompt language."},
    {9120, "The application has no template. Add a template."},
    {9121,
     "%s holds too many nodes for the compiler, with the frames around it. Move some of "
     "its nodes into a new frame."},
    {9122,
     "The application has too many declarations, or a template too many fields, for the "
     "compiler. Remove some of them."},
    {9123,
     "The application uses about %s names (nodes, frames, declarations and link targets); "
     "the compiler numbers at most 2000. Remove some of them."},
};

}  // namespace

std::string_view generatorString(int id) {
    const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                      [](const Entry& e, int wanted) { return e.id < wanted; });
    if (it == std::end(kStrings) || it->id != id) return {};
    return it->text;
}

bool hasGeneratorString(int id) {
    return !generatorString(id).empty();
}

}  // namespace tarvo
