// Stands in for the name prompt until it is written: the name stays.
#include "menus/name_entry.h"

void enter_player_name() {}
