// The keys served between pieces.
#pragma once

void handle_hot_keys();
