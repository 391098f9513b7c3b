# Reads a DXF file with ezdxf and runs its auditor: prints the number of
# errors and of fixes it found, as JSON.
import json
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print(json.dumps({"errors": len(auditor.errors), "fixes": len(auditor.fixes)}))
