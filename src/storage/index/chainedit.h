#pragma once

#include "storage/index/indexformat.h"

class BlockChanges;

// Changes to the value chains of a plain index. A position in block 0 stands for failure.

/// A new chain of one value.
ChainPosition startChain(BlockChanges& changes, const S_key_data& first);

/// `end` is the chain's last slot.
bool appendToChain(BlockChanges& changes, ChainPosition end, const S_key_data& record);

/// Gives a value of a chain other flags and info.
bool updateChainValue(BlockChanges& changes, ChainPosition position, const S_key_data& record);

bool removeChainValue(BlockChanges& changes, ChainPosition position);
