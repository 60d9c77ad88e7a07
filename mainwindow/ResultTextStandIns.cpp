// Stand-ins for the result texts until their own files arrive.
#include "uTracimond2.h"

void TfrmTracimond::BuildParameterText(std::string& text) { text += "PARAMS\r\n\r\n"; }

void TfrmTracimond::mnCopyDataClick() {}
