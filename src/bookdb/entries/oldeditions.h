#pragma once

// The data files of two older dictionaries hold the same entries as the current editions, in
// another order of blocks. These map an entry point to its place in the old file, and back.

int correct2OldTesmar10Entrpts(int entryPoint);
int old2CorrectTesmar10Entrpts(int entryPoint);

int correct2OldTesmar8Entrpts(int entryPoint);
int old2CorrectTesmar8Entrpts(int entryPoint);
