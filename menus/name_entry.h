// The prompt for the player's name.
#pragma once

void enter_player_name();
