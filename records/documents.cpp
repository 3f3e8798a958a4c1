// Stands in for the document export until the documents are written.
#include "records/documents.h"

void export_documents() {}
