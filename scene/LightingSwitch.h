// The viewer's lighting switch ("Licht") as a display list, so that lists
// compiled once can switch lighting off around unlit shapes and back to
// what the menu says, whatever it says when they are replayed: the list is
// compiled again when the switch changes.
#pragma once

namespace zov {

// Compiles the list: lighting on, or nothing at all.
void SetLightingSwitch(bool on);
// Makes the list from the current lighting state unless it is made; lists
// cannot be made while another is compiled, so this comes first.
void PrepareLightingSwitch();
// Calls the list.
void CallLightingSwitch();

}  // namespace zov
