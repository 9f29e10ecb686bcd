# Imports a tab-separated file with Mnemosyne's own importer, headless, into a fresh
# collection in the folder given, and prints the number of facts, every error the
# importer showed, and each fact's fields as key=value.
# Usage: python3 mnemosyne_import.py DATA_FOLDER FILE
import sys
import warnings

warnings.simplefilter("ignore")
from mnemosyne.script import Mnemosyne, ScriptMainWidget

errors = []
ScriptMainWidget.show_error = lambda self, text: errors.append(text)
ScriptMainWidget.show_information = lambda self, text: None
mnemosyne = Mnemosyne(sys.argv[1], filename="default.db")
importer = next(f for f in mnemosyne.component_manager.all("file_format") if type(f).__name__ == "Tsv")
importer.do_import(sys.argv[2])
database = mnemosyne.database()
print("facts=%d" % database.fact_count())
for error in errors:
    print("error=" + error.replace("\n", " "))
for key, value in database.con.execute("select key, value from data_for_fact order by _fact_id, key"):
    print(key + "=" + value)
mnemosyne.finalise()
