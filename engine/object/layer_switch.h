// The layer system switch, read wherever instances, rooms and drawing differ
// between the layer system and the older depth-sorted one: on when the
// general header's major version word (offset 44 of the general chunk) is 2
// or more, unless set here (the rooms set it from the header at every load;
// tests set it).
#pragma once

bool Layer_SystemOn();
void Layer_SetSystemOn(bool on);
// Back to following the general header (the layer globals' reset).
void Layer_FollowGeneralHeader();
