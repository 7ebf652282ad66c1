#pragma once

class AtomStyle;

/// The style "Anchor<type>", which lives as long as the program. Null for a type that has none.
const AtomStyle* anchorStyle(int type);
