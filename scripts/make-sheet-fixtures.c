/* Writes one xlsx workbook with libxlsxwriter from the cell list that
 * make-sheet-fixtures.mjs prints, one line per sheet or cell, fields split
 * by tabs:
 *   sheet <name in hex UTF-8>
 *   cell <row> <column> <kind> <value>
 * with the kinds text (hex UTF-8), number, date and datetime (serials),
 * bool (0 or 1), error (NA or DIV0) and blank (a formatted empty cell).
 *
 * libxlsxwriter cannot write an error value: an error cell is written as its
 * formula with an empty cached text, which reads back as the same empty text.
 *
 * Usage: make-sheet-fixtures-xlsxwriter OUTPUT.xlsx < cells.tsv */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xlsxwriter.h>

static char *from_hex(const char *hex) {
  size_t n = strlen(hex) / 2;
  char *out = malloc(n + 1);
  for (size_t i = 0; i < n; ++i) sscanf(hex + 2 * i, "%2hhx", (unsigned char *)&out[i]);
  out[n] = '\0';
  return out;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUTPUT.xlsx < cells.tsv\n", argv[0]);
    return 2;
  }
  lxw_workbook *workbook = workbook_new(argv[1]);
  lxw_format *date = workbook_add_format(workbook);
  format_set_num_format(date, "yyyy-mm-dd");
  lxw_format *datetime = workbook_add_format(workbook);
  format_set_num_format(datetime, "yyyy-mm-dd hh:mm");
  lxw_worksheet *sheet = NULL;

  char line[65536];
  while (fgets(line, sizeof line, stdin)) {
    line[strcspn(line, "\n")] = '\0';
    char *fields[5] = {0};
    int count = 0;
    for (char *field = strtok(line, "\t"); field && count < 5; field = strtok(NULL, "\t")) fields[count++] = field;
    if (count == 2 && strcmp(fields[0], "sheet") == 0) {
      char *name = from_hex(fields[1]);
      sheet = workbook_add_worksheet(workbook, name);
      free(name);
      continue;
    }
    if (count != 5 || strcmp(fields[0], "cell") != 0 || sheet == NULL) {
      fprintf(stderr, "bad line: %s\n", fields[0] ? fields[0] : "");
      return 1;
    }
    lxw_row_t row = (lxw_row_t)atoi(fields[1]);
    lxw_col_t col = (lxw_col_t)atoi(fields[2]);
    const char *kind = fields[3], *value = fields[4];
    lxw_error error = LXW_NO_ERROR;
    if (strcmp(kind, "text") == 0) {
      char *text = from_hex(value);
      error = worksheet_write_string(sheet, row, col, text, NULL);
      free(text);
    } else if (strcmp(kind, "number") == 0) {
      error = worksheet_write_number(sheet, row, col, strtod(value, NULL), NULL);
    } else if (strcmp(kind, "date") == 0 || strcmp(kind, "datetime") == 0) {
      error = worksheet_write_number(sheet, row, col, strtod(value, NULL), kind[4] ? datetime : date);
    } else if (strcmp(kind, "bool") == 0) {
      error = worksheet_write_boolean(sheet, row, col, atoi(value), NULL);
    } else if (strcmp(kind, "error") == 0) {
      error = worksheet_write_formula_str(sheet, row, col, strcmp(value, "NA") == 0 ? "=NA()" : "=1/0", NULL, "");
    } else if (strcmp(kind, "blank") == 0) {
      error = worksheet_write_blank(sheet, row, col, date);
    } else {
      fprintf(stderr, "unknown kind: %s\n", kind);
      return 1;
    }
    if (error != LXW_NO_ERROR) {
      fprintf(stderr, "cannot write a cell: %s\n", lxw_strerror(error));
      return 1;
    }
  }
  return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}
