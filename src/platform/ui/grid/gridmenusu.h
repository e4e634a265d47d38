#pragma once

class DataGrid;

// A grid's menu limited to the entries its window gives it: "Kopyala" (and its Ctrl+C) gone,
// "Excel'e Aktar" kept only when `excelAktar`, the window's own entries as they are. A grid
// left with no entry opens no menu at all. Call it after adding the window's entries.
void gridMenusunuSinirla(DataGrid *grid, bool excelAktar);
