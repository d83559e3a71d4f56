#pragma once

#include <QString>

namespace quillon::test {

/// A report of the older engine as it writes itself in the newer form: its data components on a dialog page, the
/// older names of properties, and a script that names the dialog page.
inline const QString OlderReportSample = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.4" ScriptText.text="begin&#13;&#10;  DialogForm.Caption := 'x';&#13;&#10;  Page2.Visible := True;&#13;&#10;end.">
<TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" PaperSize="9">
<TfrxMasterData Name="MasterData1" Top="40" Height="20" DataSetName="MRQuery_1">
<TfrxMemoView Name="Memo1" Left="0" Top="0" Width="200" Height="18" Memo.text="[MRQuery_1.&quot;ENAME&quot;]"/>
</TfrxMasterData>
</TfrxReportPage>
<TfrxDialogPage Name="Page2">
<TfrxOracleDatabase Name="MRDatabase_1"/>
<TfrxOracleDataSet Name="MRQuery_1" Database="MRDatabase_1" SQL.text="SELECT ENAME FROM EMP ORDER BY ENAME" Propdata="0102"/>
</TfrxDialogPage>
</TfrxReport>)";

} // namespace quillon::test
