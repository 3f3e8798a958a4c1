// Every variable of the program back to the value it has when the program starts.
#pragma once

// The subsystems' state, the piece catalogue, the PCX routine's table, the graphics library, the
// runtime's random state, the record's step hook and lock patience, the piece
// trace, the text mode's font, the long-press marks and the run's captured summary. A variable
// added anywhere in the game belongs here too.
void reset_program_state();
