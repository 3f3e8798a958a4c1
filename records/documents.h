// The three documents the program carries and writes out on request.
#pragma once

void export_documents();
