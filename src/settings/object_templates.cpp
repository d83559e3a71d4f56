#include "settings/object_templates.h"

namespace quillon {

TProcedureTemplate::TProcedureTemplate()
{
    Body.SetDefault("PROCEDURE [Schema].[Name]\r\n"
                    "  (param1 IN datatype DEFAULT default_value,\r\n"
                    "   param2 IN OUT datatype)\r\n"
                    "IS\r\n"
                    "BEGIN\r\n"
                    "  statements;\r\n"
                    "  EXCEPTION\r\n"
                    "  WHEN exception_name THEN\r\n"
                    "    statements;\r\n"
                    "END;");
}

TFunctionTemplate::TFunctionTemplate()
{
    Body.SetDefault("FUNCTION [Schema].[Name]\r\n"
                    "  (param1 IN datatype DEFAULT default_value,\r\n"
                    "   param2 IN OUT datatype)\r\n"
                    "RETURN  datatype IS\r\n"
                    "BEGIN\r\n"
                    "  statements;\r\n"
                    "  RETURN return_value ;\r\n"
                    "  EXCEPTION\r\n"
                    "  WHEN exception_name THEN\r\n"
                    "    statements;\r\n"
                    "END;");
}

TObjectTypeTemplate::TObjectTypeTemplate()
{
    Body.SetDefault("TYPE [Schema].[Name] AS OBJECT\r\n"
                    "(\r\n"
                    "  attribute_name   datatype\r\n"
                    "\r\n"
                    "MEMBER PROCEDURE procedure_name\r\n"
                    " (param1 IN OUT datatype,\r\n"
                    "  param2 IN datatype DEFAULT default_value)\r\n"
                    "MEMBER FUNCTION function_name\r\n"
                    " (param1 IN OUT datatype,\r\n"
                    "  param2 IN datatype DEFAULT default_value)\r\n"
                    "RETURN  datatype\r\n"
                    ")");
}

TObjectTypeBodyTemplate::TObjectTypeBodyTemplate()
{
    Body.SetDefault("TYPE BODY [Schema].[Name]\r\n"
                    "IS\r\n"
                    "MEMBER PROCEDURE procedure_name\r\n"
                    " (param1 IN OUT datatype,\r\n"
                    "  param2 IN datatype DEFAULT default_value)\r\n"
                    "IS\r\n"
                    "  variable_name datatype NOT NULL DEFAULT default_value;\r\n"
                    "BEGIN\r\n"
                    "  statements ;\r\n"
                    "  EXCEPTION\r\n"
                    "  WHEN exception_name THEN\r\n"
                    "    statements ;\r\n"
                    "END;\r\n"
                    "MEMBER FUNCTION function_name \r\n"
                    "  (param1 IN OUT datatype,\r\n"
                    "   param2 IN datatype DEFAULT default_value)\r\n"
                    "RETURN  datatype\r\n"
                    "IS\r\n"
                    "  variable_name datatype NOT NULL DEFAULT default_value;\r\n"
                    "BEGIN\r\n"
                    "  statements ;\r\n"
                    "  EXCEPTION\r\n"
                    "  WHEN exception_name THEN \r\n"
                    "    statements ;\r\n"
                    "END;");
}

TPackageTemplate::TPackageTemplate()
{
    Body.SetDefault("PACKAGE [Schema].[Name]\r\n"
                    "IS\r\n"
                    "\r\n"
                    "   variable_name   datatype;\r\n"
                    "\r\n"
                    "  PROCEDURE procedure_name\r\n"
                    "    (param1 IN datatype DEFAULT default_value,\r\n"
                    "     param2 IN OUT datatype);\r\n"
                    "\r\n"
                    "  FUNCTION function_name\r\n"
                    "    (param1 IN datatype DEFAULT default_value,\r\n"
                    "     param2 IN OUT datatype)\r\n"
                    "    RETURN  datatype;\r\n"
                    "\r\n"
                    "END;");
}

TPackageBodyTemplate::TPackageBodyTemplate()
{
    Body.SetDefault("PACKAGE BODY [Schema].[Name]\r\n"
                    "IS\r\n"
                    "  PROCEDURE procedure_name\r\n"
                    "   (param1 IN datatype DEFAULT default_value,\r\n"
                    "    param2 IN OUT datatype)\r\n"
                    "  IS\r\n"
                    "    variable_name datatype NOT NULL DEFAULT default_value;\r\n"
                    "  BEGIN\r\n"
                    "    statements ;\r\n"
                    "  EXCEPTION\r\n"
                    "    WHEN exception_name THEN\r\n"
                    "         statements ;\r\n"
                    "  END;\r\n"
                    "END;");
}

TJavaSourceTemplate::TJavaSourceTemplate()
{
    Body.SetDefault("import java.awt.*;\r\n"
                    "import java.applet.*;\r\n"
                    "import java.lang.*;\r\n"
                    "\r\n"
                    "public class class_name\r\n"
                    "{\r\n"
                    "  public void ClassMethod_1()\r\n"
                    "  {\r\n"
                    "    try\r\n"
                    "    {\r\n"
                    "      return;\r\n"
                    "    } catch (Exception e)\r\n"
                    "      {\r\n"
                    "        return;\r\n"
                    "      }\r\n"
                    "  }\r\n"
                    "\r\n"
                    "  public void ClassMethod_2()\r\n"
                    "  {\r\n"
                    "    try\r\n"
                    "    {\r\n"
                    "      return;\r\n"
                    "    } catch (Exception e)\r\n"
                    "      {\r\n"
                    "        return;\r\n"
                    "      }\r\n"
                    "  }\r\n"
                    "}");
}

TTriggerTemplate::TTriggerTemplate()
{
    Body.SetDefault("DECLARE\r\n"
                    "  variable_name datatype;\r\n"
                    "BEGIN\r\n"
                    "  statements;\r\n"
                    "EXCEPTION\r\n"
                    "WHEN exception_name THEN\r\n"
                    "  statements;\r\n"
                    "END;");
}

} // namespace quillon
