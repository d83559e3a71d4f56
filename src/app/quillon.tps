Press Ctrl+Shift+L in any window to edit its texts in the active language file; the window changes as soon as you save.
"Find Option" finds any option by a word of its caption and opens the options dialog at the page that holds it.
Drag a column header of a data grid onto the band above the rows to group the rows by that column.
The arrow in a column header of a data grid filters the rows by the values of that column; "(Custom...)" combines two conditions.
In the SQL editor, Ctrl+Space shows the code completion list for the text at the caret.
Environment Options, Windows: choose between windows inside the main window and floating windows. The change takes effect at the next start.
Visual Options lets you save the look of bars, trees, edits and buttons as a scheme of your own.
External tools start your own programs from the main window, each with its parameters, working folder and hot key.
The Global Shortcuts page of Environment Options gives commands of the main window a key of your choice.
"Export Data..." on a table or view writes its rows to a file.
The Spell Checking page of the editor options marks misprints in the SQL editor and offers their corrections.
